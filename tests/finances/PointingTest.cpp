/*
 * Tests bank reconciliation for one account: computing a statement at a date against a balance
 * read from the bank, building the work table of rows to point, marking rows and whole deposit
 * slips as reconciled, and parsing the date and amount typed for a statement. The fixture loads
 * the module's parameters and sets two named accounts, the second being the cash account, and
 * restores the global parameters afterwards. computeStatement and buildPointingRows fill
 * finances::WorkTable, whose row ids setPointed then takes to mark the matching ledger entries.
 */
#include "finances/Pointing.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "finances/Reconciliation.h"
#include "finances/ReservedWords.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using finances::EntryKind;

namespace {

const QString Bank = QStringLiteral("Compte courant");
const QString Cash = QStringLiteral("CAISSE");
const QDate D(2024, 10, 31);

class Pointing : public ::testing::Test {
protected:
    // The global parameters are copied before the module's are loaded and changed, and the
    // destructor writes that copy back into data::parametres().
    Pointing()
        : saved_(data::parametres())
    {
        data::chargeParametres(md());
        data::Parametres &p = md().parametres();
        p.compte = {QString(), Bank, Cash, QString(), QString(), QString()};
        p.premiereCaisse = Cash;
        p.secondeCaisse.clear();
    }
    ~Pointing() override { data::parametres() = saved_; }
    data::ModuleData &md() { return fx.md(); }

    // Amounts are whole euros times 10000 Money units, and the payer name repeats the wording so
    // receipts pass the payer check.
    finances::Entry post(EntryKind kind, const QString &libelle, qint64 euros, bool pointed = false,
                         const QDate &date = QDate(2024, 10, 1), const QString &compte = Bank,
                         const QString &piece = {}, bool onSlip = false)
    {
        finances::Entry e;
        e.kind = kind;
        e.date = date;
        e.poste = QStringLiteral("Divers");
        e.libelle = libelle;
        e.compte = compte;
        e.amount = data::Money::fromUnits(euros * 10000);
        e.nomDuPayeur = libelle;
        e.rapprochement = pointed ? finances::ReconciledMark : QString();
        e.piece = piece;
        e.surBordereauBanque = onSlip;
        finances::postEntry(md(), e);
        return e;
    }
    QString markOf(const finances::Entry &e)
    {
        // Dereferences the lookup, so the entry must still exist.
        return finances::entryByNumber(md(), e.kind, e.num)->rapprochement;
    }
    std::vector<data::Record> rows() { return data::Query(md().session(), finances::WorkTable).records(); }
    // Takes the first work-table row with that wording; each wording is used once per test.
    qint64 rowOf(const QString &libelle)
    {
        return data::Query(md().session(), finances::WorkTable)
            .where(QStringLiteral("Libelle"), libelle)
            .first()
            ->rowid();
    }

    data::Parametres saved_;
    test::FreshData fx;
};

TEST_F(Pointing, TheStatementOfASmallAccountComesOutRightAndWrong)
{
    finances::Entry opening;
    opening.date = QDate(2024, 7, 1);
    opening.poste = finances::OpeningBalanceCategory;
    opening.libelle = QStringLiteral("Solde");
    opening.compte = Bank;
    opening.amount = data::Money::fromUnits(1000 * 10000);
    opening.rapprochement = finances::ReconciledMark;
    opening.nomDuPayeur = QStringLiteral("Club");
    finances::postEntry(md(), opening);
    post(EntryKind::Receipt, QStringLiteral("Sponsor"), 100, true);
    post(EntryKind::Receipt, QStringLiteral("Tournoi"), 50, true);
    post(EntryKind::Expense, QStringLiteral("Volants"), 30);
    post(EntryKind::Receipt, QStringLiteral("Après"), 500, false, D.addDays(1)); // after the date
    post(EntryKind::Receipt, QStringLiteral("Buvette"), 20, false, D, Cash);     // another account

    // Only bank-account entries dated on or before D count: 1000, 100 and 50 reconciled and a 30
    // expense not; with a bank balance of 1150 the real balance is 1150 − 30 = 1120, equal to the
    // book balance 1000 + 100 + 50 − 30.
    const auto s = finances::computeStatement(md(), Bank, D, data::Money::fromUnits(1150 * 10000));
    EXPECT_EQ(s.unpointed.format(), QStringLiteral("-30,00\u00a0€"));
    EXPECT_EQ(s.real.format(), QStringLiteral("1\u00a0120,00\u00a0€"));
    EXPECT_EQ(s.theoretical(), s.real);
    EXPECT_EQ(finances::verdictText(s), QStringLiteral("L'état de rapprochement bancaire est correct"));
    const auto listed = rows();
    ASSERT_EQ(listed.size(), 1u); // the unpointed expense alone: nothing after the date
    EXPECT_EQ(listed[0].asString(QStringLiteral("Libelle")), QStringLiteral("Volants"));
    // An expense row leaves the receipt amount null in the work table, unlike the ledger, which
    // stores zero.
    EXPECT_TRUE(listed[0].isNull(QStringLiteral("Montant recette")));
    EXPECT_EQ(finances::unpointedTotalText(s.unpointed),
              QStringLiteral("Total des écritures non pointées: -30,00\u00a0€"));

    // A bank balance of 1100 gives a real balance of 1070 against 1120 in the books, a difference
    // of 50.
    const auto wrong = finances::computeStatement(md(), Bank, D, data::Money::fromUnits(1100 * 10000));
    EXPECT_EQ(wrong.difference().format(), QStringLiteral("50,00\u00a0€"));
    EXPECT_EQ(finances::verdictText(wrong), QStringLiteral("L'état de rapprochement bancaire est incorrect"));
}

TEST_F(Pointing, APointedRowMarksItsEntryAndAChangedEntryIsLeftUnpointed)
{
    const auto sponsor = post(EntryKind::Receipt, QStringLiteral("Sponsor"), 100);
    const auto volants = post(EntryKind::Expense, QStringLiteral("Volants"), 30);
    post(EntryKind::Receipt, QStringLiteral("Ancien"), 10, true);
    post(EntryKind::Receipt, QStringLiteral("Buvette"), 20, false, D, Cash);

    // With true the already reconciled entry is left out, giving the two unpointed bank rows; with
    // false it is added; the cash receipt is never listed.
    EXPECT_EQ(finances::buildPointingRows(md(), Bank, true), 2);
    EXPECT_EQ(finances::buildPointingRows(md(), Bank, false), 3);

    EXPECT_EQ(finances::setPointed(md(), rowOf("Sponsor"), true), finances::PointResult::Done);
    EXPECT_EQ(markOf(sponsor), finances::ReconciledMark);
    // Marking an entry that already carries the mark changes nothing and says so.
    EXPECT_EQ(finances::setPointed(md(), rowOf("Sponsor"), true), finances::PointResult::Unchanged);
    EXPECT_EQ(finances::setPointed(md(), rowOf("Volants"), true), finances::PointResult::Done);
    EXPECT_EQ(markOf(volants), finances::ReconciledMark);
    EXPECT_EQ(finances::setPointed(md(), rowOf("Sponsor"), false), finances::PointResult::Done);
    EXPECT_TRUE(markOf(sponsor).isEmpty());

    // The expense's amount changed since the rows were built: neither is marked.
    finances::Entry changed = *finances::entryByNumber(md(), EntryKind::Expense, volants.num);
    changed.rapprochement.clear();
    changed.amount = data::Money::fromUnits(35 * 10000);
    finances::updateEntry(md(), changed);
    finances::buildPointingRows(md(), Bank, false);
    changed.amount = data::Money::fromUnits(30 * 10000);
    finances::updateEntry(md(), changed);
    EXPECT_EQ(finances::setPointed(md(), rowOf("Volants"), true), finances::PointResult::EntryNotFound);
    EXPECT_TRUE(markOf(volants).isEmpty());
    EXPECT_TRUE(data::Query(md().session(), finances::WorkTable)
                    .whereRowid(rowOf("Volants"))
                    .first()
                    ->asString(QStringLiteral("Rapprochement"))
                    .isEmpty());
}

TEST_F(Pointing, PointingASlipMarksExactlyItsChequeReceipts)
{
    const auto a = post(EntryKind::Receipt, QStringLiteral("MARTIN"), 30, false, D, Bank, "12", true);
    const auto b = post(EntryKind::Receipt, QStringLiteral("DURAND"), 45, false, D, Bank, "12", true);
    const auto other = post(EntryKind::Receipt, QStringLiteral("Libre"), 10);
    const auto expense = post(EntryKind::Expense, QStringLiteral("Facture"), 80, false, D, Bank, "12");
    const auto cash = post(EntryKind::Receipt, QStringLiteral("Buvette"), 20, false, D, Cash, "12", true);
    // Saving a BBanque record numbered 12 makes slip 12 exist; only the bank-account receipts
    // flagged on a slip with piece 12 are marked, not the expense with the same piece or the cash
    // receipt.
    data::Record slip(md().session().definition(QStringLiteral("BBanque")));
    slip.setValue(QStringLiteral("Numero"), 12);
    data::saveRecord(md().session(), slip);

    finances::buildPointingRows(md(), Bank, true);
    EXPECT_EQ(finances::slipChoices(md()), QStringList{QStringLiteral("12")});
    EXPECT_EQ(finances::pointSlip(md(), 12), 2);
    EXPECT_EQ(markOf(a), finances::ReconciledMark);
    EXPECT_EQ(markOf(b), finances::ReconciledMark);
    EXPECT_TRUE(markOf(other).isEmpty());
    EXPECT_TRUE(markOf(expense).isEmpty());
    EXPECT_TRUE(markOf(cash).isEmpty());
    // Pointed already: no longer offered.
    EXPECT_TRUE(finances::slipChoices(md()).isEmpty());
}

TEST_F(Pointing, DateAndAmountAreReadStrictly)
{
    // Only a real calendar day written as two-digit day and month and four-digit year, separated
    // by slashes, with nothing before or after, is accepted.
    EXPECT_EQ(finances::parseStatementDate("31/10/2024"), QDate(2024, 10, 31));
    for (const char *bad : {"31/02/2024", "  /  /    ", "3/10/2024", "31/10/24", "31/10/2024x", ""})
        EXPECT_FALSE(finances::parseStatementDate(QString::fromUtf8(bad))) << bad;
    // A comma or a point is accepted with up to four decimals, each a Money unit: 1150,5 gives
    // 11505000; grouping spaces, a leading or trailing separator, a doubled sign or a fifth
    // decimal are refused.
    const QList<std::pair<const char *, qint64>> good{
        {"1150", 11500000}, {"1150,5", 11505000}, {"1150.25", 11502500}, {"-30", -300000}, {"0,0001", 1}};
    for (const auto &[text, units] : good)
        EXPECT_EQ(finances::parseStatementAmount(QString::fromUtf8(text)), data::Money::fromUnits(units))
            << text;
    for (const char *bad : {"", "-", "12,", "1,2,3", "12a", "--3", "1 150", ",5", "1,23456"})
        EXPECT_FALSE(finances::parseStatementAmount(QString::fromUtf8(bad))) << bad;
}

} // namespace
