/*
 * Tests the two generators that write several entries at once: internal transfers between two
 * accounts and periodic series. Each request is first checked by a refusal function that returns
 * the first failing message, plus the field to focus for transfers, and is then written by
 * writeTransfer or generatePeriodic, which return a plan whose frozenKept counts reconciled
 * entries left in place. When entries of the same request already stand, a callback is asked about
 * each one that may be overwritten, and answering no leaves it as it is. Overwritten entries keep
 * their number, new ones take consecutive numbers, and a store refusal partway through a series
 * writes nothing.
 */
#include "finances/Periodic.h"
#include "finances/Transfer.h"

#include "data/ModuleData.h"
#include "data/OperationNumbers.h"
#include "data/StoreError.h"
#include "finances/ReservedWords.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using finances::Entry;
using finances::EntryKind;

namespace {

// A valid request that each refusal case changes in one field; the amount is text, parsed by the
// code under test.
finances::TransferRequest transferOf100()
{
    return {.date = QDate(2025, 2, 3),
            .amount = QStringLiteral("100"),
            .from = QStringLiteral("Compte courant"),
            .to = QStringLiteral("CAISSE"),
            .reason = QStringLiteral("Fond de caisse"),
            .comment = QStringLiteral("tournoi")};
}

// Reads a whole ledger as Entry values in the order the ledger gives them.
std::vector<Entry> all(data::ModuleData &md, EntryKind kind)
{
    return finances::entries(finances::ledger(md, kind));
}

TEST(Transfer, WritesAReceiptOnTheAccountCreditedThenAnExpenseOnTheAccountDebited)
{
    test::FreshData fx;
    const int first = data::nextOperationNumber(fx.md());
    // Nothing stands yet, so no existing entry is offered and an empty callback is enough.
    finances::writeTransfer(fx.md(), transferOf100(), {});

    const auto receipts = all(fx.md(), EntryKind::Receipt);
    const auto expenses = all(fx.md(), EntryKind::Expense);
    ASSERT_EQ(receipts.size(), 1u);
    ASSERT_EQ(expenses.size(), 1u);
    const Entry &r = receipts.front();
    const Entry &d = expenses.front();
    // Each wording names the other account and appends the reason; the receipt goes to the
    // credited account and the expense to the debited one.
    EXPECT_EQ(r.libelle, QStringLiteral("Virement depuis Compte courant - Fond de caisse"));
    EXPECT_EQ(d.libelle, QStringLiteral("Virement vers CAISSE - Fond de caisse"));
    EXPECT_EQ(r.compte, QStringLiteral("CAISSE"));
    EXPECT_EQ(d.compte, QStringLiteral("Compte courant"));
    for (const Entry *e : {&r, &d}) {
        EXPECT_EQ(e->poste, finances::InternalTransferCategory);
        EXPECT_EQ(e->amount, data::Money::fromDouble(100));
        EXPECT_EQ(e->date, QDate(2025, 2, 3));
        EXPECT_TRUE(e->justificatif);
        EXPECT_EQ(e->nomDuPayeur, QStringLiteral("Virement interne"));
        EXPECT_EQ(e->divers, QStringLiteral("tournoi"));
    }
    EXPECT_EQ(r.genre, finances::ReceiptGenre);
    EXPECT_EQ(d.genre, finances::ExpenseGenre);
    // The receipt is written first, so it draws first and the expense first + 1.
    EXPECT_EQ(r.num, first);
    EXPECT_EQ(d.num, first + 1) << "consecutive numbers, the receipt first";
}

TEST(Transfer, RefusesWhatIsMissingOrWrongInTheOrderOfTheChecks)
{
    // Each case breaks a single field of a valid request and gives the expected message and focus
    // field; a blank amount of one space counts as missing, a negative one parses but is refused,
    // and equal accounts put the focus on the debited account.
    const struct {
        void (*change)(finances::TransferRequest &);
        const char *message;
        QString field;
    } cases[] = {
        {[](auto &r) { r.date = {}; }, "Vous devez donner une date pour le virement",
         finances::transfer::Date},
        {[](auto &r) { r.amount = QStringLiteral(" "); },
         "Vous devez donner un montant pour le virement à générer", finances::transfer::Amount},
        {[](auto &r) { r.amount = QStringLiteral("1,2,3"); }, "Vous devez donner un montant valide",
         finances::transfer::Amount},
        {[](auto &r) { r.amount = QStringLiteral("-5"); },
         "Vous devez donner un montant positif pour le virement à générer", finances::transfer::Amount},
        {[](auto &r) { r.from.clear(); }, "Vous devez donner le compte à débiter", finances::transfer::From},
        {[](auto &r) { r.to.clear(); }, "Vous devez donner le compte à créditer", finances::transfer::To},
        {[](auto &r) { r.to = r.from; }, "Les comptes à débiter et à créditer doivent être différents",
         finances::transfer::From},
        {[](auto &r) { r.reason.clear(); }, "Vous devez donner un motif pour le virement",
         finances::transfer::Reason},
    };
    // The unchanged request passes, so each refusal below comes from its one change.
    EXPECT_FALSE(finances::transferRefusal(transferOf100()));
    for (const auto &c : cases) {
        finances::TransferRequest r = transferOf100();
        c.change(r);
        const auto refusal = finances::transferRefusal(r);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        EXPECT_EQ(refusal->field, c.field) << c.message;
    }
}

TEST(Transfer, ASecondTransferAsksForEachHalfAndKeepsTheNumbersAndThePointedHalf)
{
    test::FreshData fx;
    finances::writeTransfer(fx.md(), transferOf100(), {});
    const Entry receipt = all(fx.md(), EntryKind::Receipt).front();
    Entry expense = all(fx.md(), EntryKind::Expense).front();
    // Marking the expense reconciled freezes it, so the second transfer must not offer or change
    // it.
    expense.rapprochement = finances::ReconciledMark;
    finances::updateEntry(fx.md(), expense);
    // Read after the first transfer; overwriting must draw no new number.
    const int next = data::nextOperationNumber(fx.md());

    finances::TransferRequest again = transferOf100();
    again.amount = QStringLiteral("120");
    QList<EntryKind> asked;
    // The callback records the kind of each existing entry offered for overwrite and accepts every
    // offer.
    const auto plan = finances::writeTransfer(fx.md(), again, [&](const Entry &e) {
        asked.append(e.kind);
        return true;
    });
    EXPECT_EQ(asked, QList<EntryKind>{EntryKind::Receipt}) << "the pointed expense is not offered";
    // The one frozen entry kept is the reconciled expense, still at 100 while the receipt goes to
    // 120.
    EXPECT_EQ(finances::frozenKept(plan), 1);
    const auto receipts = all(fx.md(), EntryKind::Receipt);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts.front().amount, data::Money::fromDouble(120));
    EXPECT_EQ(receipts.front().num, receipt.num) << "an overwritten entry keeps its number";
    EXPECT_EQ(all(fx.md(), EntryKind::Expense).front().amount, data::Money::fromDouble(100));
    EXPECT_EQ(data::nextOperationNumber(fx.md()), next) << "no number drawn";

    // No: nothing changes.
    again.amount = QStringLiteral("130");
    // Refusing every offer leaves the receipt at 120 even though 130 was asked for.
    finances::writeTransfer(fx.md(), again, [](const Entry &) { return false; });
    EXPECT_EQ(all(fx.md(), EntryKind::Receipt).front().amount, data::Money::fromDouble(120));
}

TEST(Periodic, DatesKeepTheDayOrTakeTheLastOfAShorterMonth)
{
    // periodMonths turns the period name into a step in months, and each date is counted from the
    // start day, not from the previous date: a start on the 31st falls on the last day of a 28-day
    // February, then on the 31st again the next month; a two-month step from the 30th reaches the
    // 29th in a leap-year February.
    const struct {
        QDate start;
        QString period;
        int count;
        QList<QDate> dates;
    } cases[] = {
        {QDate(2025, 1, 31),
         QStringLiteral("Mensuelle"),
         3,
         {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)}},
        {QDate(2024, 11, 15),
         QStringLiteral("Trimestrielle"),
         4,
         {QDate(2024, 11, 15), QDate(2025, 2, 15), QDate(2025, 5, 15), QDate(2025, 8, 15)}},
        {QDate(2023, 12, 30),
         QStringLiteral("Bimensuelle"),
         3,
         {QDate(2023, 12, 30), QDate(2024, 2, 29), QDate(2024, 4, 30)}},
        {QDate(2024, 8, 31), QStringLiteral("Semestrielle"), 2, {QDate(2024, 8, 31), QDate(2025, 2, 28)}},
        {QDate(2025, 5, 31), QStringLiteral("Mensuelle"), 2, {QDate(2025, 5, 31), QDate(2025, 6, 30)}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(finances::periodicDates(c.start, finances::periodMonths(c.period), c.count), c.dates)
            << c.start.toString(Qt::ISODate).toStdString() << " " << c.period.toStdString();
}

// A valid expense series of twelve monthly entries with no payer name; the amount uses a decimal
// comma, so 45,50 is read as 45.5.
finances::PeriodicRequest monthlyRent()
{
    finances::PeriodicRequest r;
    r.kind = EntryKind::Expense;
    r.count = 12;
    r.start = QDate(2024, 9, 5);
    r.amount = QStringLiteral("45,50");
    r.libelle = QStringLiteral("Location du gymnase");
    r.poste = QStringLiteral("Location");
    r.compte = QStringLiteral("Banque");
    r.activite = QStringLiteral("Gymnase");
    r.justificatif = true;
    r.banque = QStringLiteral("Crédit Breton");
    return r;
}

TEST(Periodic, TwelveMonthlyEntriesAreWrittenTogetherAndARefusedOneWritesNone)
{
    test::FreshData fx;
    const int first = data::nextOperationNumber(fx.md());
    // The entry of November already stands, pointed: it stays, the others are written.
    Entry pointed = finances::periodicEntries(monthlyRent())[2];
    pointed.rapprochement = finances::ReconciledMark;
    pointed.amount = data::Money::fromDouble(40);
    finances::postEntry(fx.md(), pointed);

    // The accepting callback is not what keeps the reconciled entry: it is frozen and counted by
    // frozenKept.
    const auto plan = finances::generatePeriodic(fx.md(), monthlyRent(), [](const Entry &) { return true; });
    const auto expenses = all(fx.md(), EntryKind::Expense);
    // The frozen entry took number first, so it comes first in the ledger, and the eleven written
    // entries take first + 1 to first + 11, the last being the final month of the series.
    ASSERT_EQ(expenses.size(), 12u);
    EXPECT_EQ(finances::frozenKept(plan), 1);
    EXPECT_EQ(expenses.front().amount, data::Money::fromDouble(40)) << "the pointed entry kept its amount";
    EXPECT_EQ(expenses.back().date, QDate(2025, 8, 5));
    EXPECT_EQ(expenses.back().amount, data::Money::fromDouble(45.5));
    EXPECT_EQ(expenses.back().banque, QStringLiteral("Crédit Breton"));
    EXPECT_EQ(expenses.back().num, first + 11);

    // A receipt series refused half-way (a required payer the store wants) writes nothing.
    finances::PeriodicRequest r = monthlyRent();
    r.kind = EntryKind::Receipt;
    // As receipts the series needs a payer name the request lacks; the store refuses partway and
    // nothing is kept, not even numbers, so the counter stays at first + 12 where the expenses
    // left it.
    EXPECT_THROW(finances::generatePeriodic(fx.md(), r, {}), data::StoreError);
    EXPECT_TRUE(all(fx.md(), EntryKind::Receipt).empty());
    EXPECT_EQ(data::nextOperationNumber(fx.md()), first + 12);
}

TEST(Periodic, RefusesInTheOrderOfTheChecksAndWarnsOfWhatIsLeftOut)
{
    // The table follows the order of the checks; the receipt-kind case only fails at the payer
    // check, after kind, count, date, amount, category and account have passed, and the messages
    // carry a carriage return as their line break.
    const struct {
        void (*change)(finances::PeriodicRequest &);
        const char *message;
    } cases[] = {
        {[](auto &r) { r.kind.reset(); }, "Vous devez donner le type d'écritures à générer"},
        {[](auto &r) { r.count = 0; },
         "Vous devez donner un nombre de mensualités\rpour les écritures à générer"},
        {[](auto &r) { r.start = {}; },
         "Vous devez donner une date pour la première\rdes mensualités à générer"},
        {[](auto &r) { r.amount.clear(); }, "Vous devez donner un montant pour les écritures à générer"},
        {[](auto &r) { r.amount = QStringLiteral("-"); }, "Vous devez donner un montant valide"},
        {[](auto &r) { r.amount = QStringLiteral("0"); },
         "Vous devez donner un montant positif pour les écritures à générer"},
        {[](auto &r) { r.poste.clear(); },
         "Vous devez donner le poste d'affectation\rpour les écritures à générer"},
        {[](auto &r) { r.compte.clear(); }, "Vous devez donner le compte\rpour les écritures à générer"},
        {[](auto &r) { r.kind = EntryKind::Receipt; },
         "Vous devez donner le nom du payeur\rpour les écritures à générer"},
        {[](auto &r) { r.libelle.clear(); }, "Vous devez donner le libéllé des écritures à générer"},
    };
    EXPECT_FALSE(finances::periodicRefusal(monthlyRent()));
    for (const auto &c : cases) {
        finances::PeriodicRequest r = monthlyRent();
        c.change(r);
        const auto refusal = finances::periodicRefusal(r);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
    // Warnings do not refuse a request: an unticked justificatif and an empty activity are only
    // reported, in that order.
    finances::PeriodicRequest bare = monthlyRent();
    bare.justificatif = false;
    bare.activite.clear();
    EXPECT_EQ(finances::periodicWarnings(bare),
              (QStringList{QStringLiteral("Le champ Justificatif n'a pas été coché"),
                           QStringLiteral("Le champ Activité n'a pas été renseigné")}));
}

} // namespace
