/*
 * Tests the bank-deposit slips for cheques and cash. Each test builds a fixture data file and
 * books receipts with receive. It then opens a slip on the BBanque or BEspeces table and ticks
 * receipts onto it through the finances slip functions. The receipts' piece and surBordereauBanque
 * fields are read back with piece and flagged to check that slip and receipts agree. The fixture
 * swaps in its own account settings for each test and restores the global settings afterwards, so
 * tests do not leak accounts into one another.
 */
#include "finances/Slips.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/StoreError.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using finances::SlipKind;
using finances::SlipLine;

namespace {

// Placed at index 1 of the account list by useAccounts, which is also the index numeroCompte[1] is
// paired with in the print test.
const QString Bank = QStringLiteral("Compte courant"); // the fresh data's first account
const QString Cash = QStringLiteral("CAISSE");         // its cash account

// Each test gets a fresh data file. The order of members matters: saved_ is constructed before the
// constructor body calls useAccounts, so the global settings are captured before being
// overwritten.
class Slips : public ::testing::Test {
protected:
    Slips()
        : saved_(data::parametres())
    {
        useAccounts();
    }
    // Restores the process-wide settings, because chargeParametres on the fixture data makes
    // data::parametres() refer to this file's values.
    ~Slips() override { data::parametres() = saved_; }
    // Loads the fixture's settings first, then overrides the account slots. Only Bank and Cash
    // remain as named accounts, Cash is the only cash account, and the second cash account is
    // empty. The cheque and cash account choices in the print test follow from exactly this setup.
    void useAccounts()
    {
        data::chargeParametres(md());
        data::Parametres &p = md().parametres();
        p.compte = {QString(), Bank, Cash, QString(), QString(), QString()};
        p.premiereCaisse = Cash;
        p.secondeCaisse.clear();
    }
    data::ModuleData &md() { return fx.md(); }

    // Posts a receipt of `cents` hundredths of a euro and returns the entry as posted, so its num
    // can be looked up later. Each call dates the entry one day later than the previous one,
    // starting on the first of October.
    finances::Entry receive(const QString &payer, qint64 cents, const QString &compte = Bank,
                            const QString &poste = QStringLiteral("Divers"))
    {
        finances::Entry e;
        e.date = QDate(2024, 10, 1 + int(count_++));
        e.poste = poste;
        e.libelle = QStringLiteral("Chèque ") + payer;
        e.compte = compte;
        // Money units are ten-thousandths of a euro. For example, 3000 cents becomes 300000 units,
        // which formats as "30,00 €".
        e.amount = data::Money::fromUnits(cents * 100);
        e.nomDuPayeur = payer;
        finances::postEntry(md(), e);
        return e;
    }
    // A new slip numbered `number` on the cursor, not yet stored.
    void newSlip(data::Table &slip, SlipKind kind, int number)
    {
        slip.append();
        finances::setNewSlipDefaults(slip, kind, Bank);
        // Zero leaves whatever number the defaults gave. This is how the refusal test gets a slip
        // with no number yet.
        if (number != 0)
            slip.setValue(QStringLiteral("Numero"), number);
    }
    // Looks up the offered line for `payer` among the lines of slip `number`, where 0 means
    // receipts not yet on any slip. A missing payer records a non-fatal failure and returns an
    // empty line, so the calling test continues.
    SlipLine line(SlipKind kind, int number, const QString &payer)
    {
        for (const SlipLine &l : finances::slipLines(md(), kind, number))
            if (l.payer == payer)
                return l;
        ADD_FAILURE() << "no line for " << payer.toStdString();
        return {};
    }
    QString piece(int num) { return finances::entryByNumber(md(), finances::EntryKind::Receipt, num)->piece; }
    bool flagged(int num)
    {
        return finances::entryByNumber(md(), finances::EntryKind::Receipt, num)->surBordereauBanque;
    }
    // Copy of the global settings taken before useAccounts changes them.
    data::Parametres saved_;
    test::FreshData fx;
    int count_ = 0;
};

TEST_F(Slips, ChequeSlipTakesTicksIntoItsTotalAndCountAndMarksTheReceipts)
{
    // Two cheques on the bank account are booked, along with a receipt on the cash account and an
    // internal transfer. Neither of the last two should be offered to a cheque slip.
    const auto a = receive(QStringLiteral("MARTIN Paul"), 3000);
    const auto b = receive(QStringLiteral("DURAND Léa"), 4550);
    receive(QStringLiteral("CAISSE Noël"), 2000, Cash);
    receive(QStringLiteral("Virement"), 10000, Bank, finances::InternalTransferCategory);

    // Only the two cheques of the bank account are offered.
    QStringList offered;
    for (const SlipLine &l : finances::slipLines(md(), SlipKind::Cheque, 0))
        offered << l.text();
    // Each line's text is the payer, three spaces, and the amount formatted with a non-breaking
    // space before the euro sign.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("MARTIN Paul   30,00\u00a0€"),
                                    QStringLiteral("DURAND Léa   45,50\u00a0€")}));

    data::OpenedTable slip(md().table(QStringLiteral("BBanque")));
    newSlip(*slip, SlipKind::Cheque, 12);
    // An empty refusal means the numbered slip may take ticks.
    ASSERT_TRUE(finances::tickRefusal(md(), SlipKind::Cheque, *slip).isEmpty());
    ASSERT_TRUE(
        finances::tickReceipt(md(), SlipKind::Cheque, *slip, line(SlipKind::Cheque, 0, "MARTIN Paul"), true));
    ASSERT_TRUE(
        finances::tickReceipt(md(), SlipKind::Cheque, *slip, line(SlipKind::Cheque, 0, "DURAND Léa"), true));
    // Ticking posts the slip, so the cursor is back in browse mode rather than left in insert
    // mode.
    EXPECT_EQ(slip->state(), data::Table::State::Browse);
    // 30,00 + 45,50 = 75,50. The total is the sum of the ticked receipts, and the count is the
    // number of ticked receipts.
    EXPECT_EQ(slip->asMoney("Montant").format(), QStringLiteral("75,50\u00a0€"));
    EXPECT_EQ(slip->asInt("Nb cheque"), 2);
    // Each ticked receipt takes the slip's number, as text, in its piece field.
    EXPECT_EQ(piece(a.num), QStringLiteral("12"));
    EXPECT_EQ(piece(b.num), QStringLiteral("12"));
    EXPECT_TRUE(flagged(a.num));

    // Unticking and ticking again comes back to the same state.
    SlipLine martin = line(SlipKind::Cheque, 12, "MARTIN Paul");
    EXPECT_TRUE(martin.ticked);
    ASSERT_TRUE(finances::tickReceipt(md(), SlipKind::Cheque, *slip, martin, false));
    // Unticking MARTIN's 30,00 takes the total back down to DURAND's 45,50 alone, and clears the
    // receipt's piece and flag.
    EXPECT_EQ(slip->asMoney("Montant").format(), QStringLiteral("45,50\u00a0€"));
    EXPECT_EQ(slip->asInt("Nb cheque"), 1);
    EXPECT_TRUE(piece(a.num).isEmpty());
    EXPECT_FALSE(flagged(a.num));
    ASSERT_TRUE(finances::tickReceipt(md(), SlipKind::Cheque, *slip, martin, true));
    EXPECT_EQ(slip->asMoney("Montant").format(), QStringLiteral("75,50\u00a0€"));
    EXPECT_EQ(slip->asInt("Nb cheque"), 2);
    EXPECT_EQ(piece(a.num), QStringLiteral("12"));

    // A receipt on slip 12 is not offered to another slip.
    EXPECT_TRUE(finances::slipLines(md(), SlipKind::Cheque, 13).empty());
    // Nor is the cash receipt ever offered to a cheque slip, nor a cheque to a cash slip.
    const auto cashLines = finances::slipLines(md(), SlipKind::Cash, 0);
    ASSERT_EQ(cashLines.size(), 1u);
    EXPECT_EQ(cashLines[0].payer, QStringLiteral("CAISSE Noël"));
}

// Checks that refusals and failed ticks leave slip and receipts as they were.
TEST_F(Slips, ARefusedTickOrAReceiptGoneMeanwhileWritesNothing)
{
    const auto a = receive(QStringLiteral("MARTIN Paul"), 3000);
    receive(QStringLiteral("DURAND Léa"), 4550);
    data::OpenedTable slip(md().table(QStringLiteral("BBanque")));

    // No number yet: refused before anything is written.
    newSlip(*slip, SlipKind::Cheque, 0);
    EXPECT_EQ(finances::tickRefusal(md(), SlipKind::Cheque, *slip),
              QStringLiteral("Vous devez donner d'abord un numéro de bordereau de remise"));
    // Setting the number on the still-open new slip lifts the refusal, and the first tick then
    // stores slip 12.
    slip->setValue("Numero", 12);
    ASSERT_TRUE(
        finances::tickReceipt(md(), SlipKind::Cheque, *slip, line(SlipKind::Cheque, 0, "DURAND Léa"), true));

    // A second slip 12 is refused before its first tick...
    newSlip(*slip, SlipKind::Cheque, 12);
    EXPECT_TRUE(
        finances::tickRefusal(md(), SlipKind::Cheque, *slip).contains("déjà celui d'un autre bordereau"));
    // ... and, when ticked all the same, its refused post takes the receipt's mark back.
    const SlipLine martin = line(SlipKind::Cheque, 0, "MARTIN Paul");
    // The slip's post hits a duplicate key and throws KeyViolation. The receipt's piece and flag,
    // written as part of the same tick, must not survive the failure.
    EXPECT_THROW(finances::tickReceipt(md(), SlipKind::Cheque, *slip, martin, true), data::KeyViolation);
    EXPECT_TRUE(piece(a.num).isEmpty());
    EXPECT_FALSE(flagged(a.num));
    // The failed slip stays in edit mode with its total and count at zero, so the caller can
    // correct or cancel it.
    EXPECT_TRUE(slip->isEditing());
    EXPECT_EQ(slip->asMoney("Montant"), data::Money());
    EXPECT_EQ(slip->asInt("Nb cheque"), 0);
    slip->cancel();
    // Cash slips are numbered on their own: a cash slip 12 is welcome.
    data::OpenedTable cash(md().table(QStringLiteral("BEspeces")));
    newSlip(*cash, SlipKind::Cash, 12);
    EXPECT_TRUE(finances::tickRefusal(md(), SlipKind::Cash, *cash).isEmpty());
    cash->cancel();

    // A receipt changed meanwhile is not found: the slip's total and count stay.
    slip->first();
    const SlipLine durand = line(SlipKind::Cheque, 12, "DURAND Léa");
    SlipLine stale = durand;
    // A line whose amount no longer matches the stored receipt stands for a receipt edited
    // elsewhere. The tick returns false and touches neither total nor count.
    stale.amount = data::Money::fromUnits(999900);
    EXPECT_FALSE(finances::tickReceipt(md(), SlipKind::Cheque, *slip, stale, false));
    EXPECT_EQ(slip->asMoney("Montant").format(), QStringLiteral("45,50\u00a0€"));
    EXPECT_EQ(slip->asInt("Nb cheque"), 1);
    EXPECT_EQ(slip->state(), data::Table::State::Browse);
}

TEST_F(Slips, CashTotalFollowsTheCountsAndAMismatchIsWarned)
{
    // Value-initialised, so every denomination not set below counts zero.
    finances::CashCounts counts{};
    counts[4] = 2; // B20
    counts[8] = 3; // P1
    counts[9] = 1; // P050
    // 2 × 20 + 3 × 1 + 1 × 0,50 = 43,50, which is 435000 units of a ten-thousandth.
    EXPECT_EQ(finances::cashTotal(counts), data::Money::fromUnits(435000));
    // The total text drops trailing zeros: 43,50 shows as "43,5" and zero shows as "0".
    EXPECT_EQ(finances::cashTotalText(finances::cashTotal(counts)), QStringLiteral("Total: 43,5"));
    EXPECT_EQ(finances::cashTotalText(data::Money()), QStringLiteral("Total: 0"));
    finances::CashCounts cents{};
    cents[14] = 300; // 300 × 0.01 adds up exactly
    cents[13] = 7;   // 7 × 0.02
    // 3,00 + 0,14 = 3,14, which is 31400 units.
    EXPECT_EQ(finances::cashTotal(cents), data::Money::fromUnits(31400));

    receive(QStringLiteral("Buvette"), 4350, Cash);
    data::OpenedTable slip(md().table(QStringLiteral("BEspeces")));
    newSlip(*slip, SlipKind::Cash, 5);
    // Copies the same counts into the slip's denomination fields, in the order cashCountFields
    // lists them.
    for (int k = 0; k < finances::CashCountCount; ++k)
        slip->setValue(finances::cashCountFields()[k], counts[k]);
    ASSERT_TRUE(finances::tickReceipt(md(), SlipKind::Cash, *slip, line(SlipKind::Cash, 0, "Buvette"), true));
    // The counts add up to 43,50, which equals the single ticked receipt of 43,50, so there is no
    // warning.
    EXPECT_TRUE(finances::cashMismatchWarning(*slip).isEmpty());
    slip->edit();
    // Four coins of 1 instead of three makes the counts 44,50 against a 43,50 total.
    slip->setValue("P1", 4);
    EXPECT_TRUE(finances::cashMismatchWarning(*slip).startsWith("Le répartition en pièces et billets"));
    slip->cancel();
}

// Checks which receipts a deletion releases, and that a slip already handed in to the bank cannot
// be deleted.
TEST_F(Slips, DeletingFreesOnlyItsOwnKindsReceiptsAndAHandedInSlipStays)
{
    const auto cheque = receive(QStringLiteral("MARTIN Paul"), 3000);
    const auto coins = receive(QStringLiteral("Buvette"), 1500, Cash);
    data::OpenedTable bank(md().table(QStringLiteral("BBanque")));
    data::OpenedTable cash(md().table(QStringLiteral("BEspeces")));
    // A cheque slip and a cash slip share the number 7, so the deletion must match receipts by
    // kind as well as by number.
    newSlip(*bank, SlipKind::Cheque, 7);
    ASSERT_TRUE(
        finances::tickReceipt(md(), SlipKind::Cheque, *bank, line(SlipKind::Cheque, 0, "MARTIN Paul"), true));
    newSlip(*cash, SlipKind::Cash, 7);
    ASSERT_TRUE(finances::tickReceipt(md(), SlipKind::Cash, *cash, line(SlipKind::Cash, 0, "Buvette"), true));

    bank->edit();
    // Marks the slip as handed in to the bank, which alone makes the deletion refusal non-empty.
    bank->setValue("Remis en banque", true);
    bank->post();
    EXPECT_EQ(finances::slipDeletionRefusal(SlipKind::Cheque, *bank),
              QStringLiteral("Ce bordereau de remise a été remis en banque.\r\rImpossible de le supprimer"));
    bank->edit();
    bank->setValue("Remis en banque", false);
    bank->post();
    EXPECT_TRUE(finances::slipDeletionRefusal(SlipKind::Cheque, *bank).isEmpty());
    EXPECT_EQ(finances::slipDeletionProgress(*bank),
              QStringLiteral("Suppression du bordereau 7 en cours ..."));

    // Deletes the current cheque slip and clears the piece and flag of its receipts.
    finances::removeSlip(md(), SlipKind::Cheque, *bank);
    EXPECT_EQ(bank->recordCount(), 0);
    EXPECT_TRUE(piece(cheque.num).isEmpty());
    EXPECT_FALSE(flagged(cheque.num));
    // The cash slip 7 keeps its receipt.
    EXPECT_EQ(piece(coins.num), QStringLiteral("7"));
    EXPECT_TRUE(flagged(coins.num));
    // The freed cheque is offered again, unticked.
    const auto lines = finances::slipLines(md(), SlipKind::Cheque, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].ticked);
}

// Checks that the print copies hold the slip and its own receipts, and that filling twice leaves a
// single copy.
TEST_F(Slips, PrintTablesHoldTheSlipAndItsOwnReceiptsEachTime)
{
    const auto a = receive(QStringLiteral("MARTIN Paul"), 3000);
    receive(QStringLiteral("Buvette"), 1500, Cash);
    data::OpenedTable bank(md().table(QStringLiteral("BBanque")));
    data::OpenedTable cash(md().table(QStringLiteral("BEspeces")));
    newSlip(*cash, SlipKind::Cash, 3);
    // A comment on the cash slip, checked later on its print copy.
    cash->setValue("Commentaires", QStringLiteral("Tournoi"));
    ASSERT_TRUE(finances::tickReceipt(md(), SlipKind::Cash, *cash, line(SlipKind::Cash, 0, "Buvette"), true));
    newSlip(*bank, SlipKind::Cheque, 3);
    ASSERT_TRUE(
        finances::tickReceipt(md(), SlipKind::Cheque, *bank, line(SlipKind::Cheque, 0, "MARTIN Paul"), true));

    // The second pass checks that refilling replaces the print tables' contents instead of adding
    // to them: still one slip row and one receipt row.
    for (int time = 0; time < 2; ++time) {
        finances::fillSlipPrintTables(md(), SlipKind::Cheque, *bank);
        const auto copies = data::Query(md().session(), "BBanqueNum").records();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].asInt("Nb cheque"), 1);
        // The cheque slip's account comes from setNewSlipDefaults, which was given Bank.
        EXPECT_EQ(copies[0].asString("Compte"), Bank);
        const auto lines = data::Query(md().session(), "BBanqueNom").records();
        ASSERT_EQ(lines.size(), 1u); // the cash receipt of slip 3 is not a cheque
        EXPECT_EQ(lines[0].asInt("Num ecriture"), a.num);
        EXPECT_EQ(lines[0].asString("Nom"), QStringLiteral("MARTIN Paul"));
    }
    finances::fillSlipPrintTables(md(), SlipKind::Cash, *cash);
    const auto copy = data::Query(md().session(), "BEspecesNum").first();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->asString("Commentaires"), QStringLiteral("Tournoi"));
    // The cash slip was also created with Bank as its account, so its copy shows Bank and not
    // Cash.
    EXPECT_EQ(copy->asString("Compte"), Bank);
    EXPECT_EQ(data::Query(md().session(), "BEspecesNom").count(), 1);

    // Index 1 holds the account number for the account named at index 1 of compte, which is Bank.
    md().parametres().numeroCompte[1] = QStringLiteral("0001234");
    EXPECT_EQ(finances::slipAccountNumberText(md().parametres(), Bank), QStringLiteral("Compte: 0001234"));
    EXPECT_EQ(finances::slipCountText(1), QStringLiteral("1 bordereau"));
    EXPECT_EQ(finances::slipCountText(2), QStringLiteral("2 bordereaux"));
    // Cash is both the cash account and the only cash account set, so only Bank is offered for
    // cheques. Both accounts are offered for cash.
    EXPECT_EQ(finances::slipAccountChoices(SlipKind::Cheque, md().parametres()), QStringList{Bank});
    EXPECT_EQ(finances::slipAccountChoices(SlipKind::Cash, md().parametres()), (QStringList{Bank, Cash}));
}

// Checks that killing the program mid-tick leaves nothing half-written.
TEST_F(Slips, AProgramKilledWhilePostingASlipLeavesSlipAndReceiptsAgreeing)
{
    const auto a = receive(QStringLiteral("MARTIN Paul"), 3000);
    // The parent closes its data before forking, and the child opens its own with reopen. The
    // parent reopens after the child is gone.
    fx.close();
    // The child is killed inside the tick, after the receipt is marked and just before the slip is
    // posted. The parent then checks that neither write is left in the file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fx.reopen();
        useAccounts();
        data::Table *slip = md().table(QStringLiteral("BBanque"));
        slip->open();
        newSlip(*slip, SlipKind::Cheque, 12);
        // Killed between the receipt's mark and the slip's post.
        slip->addHook(data::Table::Event::BeforePost, [](data::Table &) { raise(SIGKILL); });
        finances::tickReceipt(md(), SlipKind::Cheque, *slip, line(SlipKind::Cheque, 0, "MARTIN Paul"), true);
        // Only reached if the hook never fired. The child then exits normally and the WIFSIGNALED
        // assertion fails.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    fx.reopen();
    // No slip row was stored, and the receipt carries no mark, so slip and receipt still agree.
    EXPECT_EQ(data::Query(md().session(), "BBanque").count(), 0);
    EXPECT_TRUE(piece(a.num).isEmpty());
    EXPECT_FALSE(flagged(a.num));
}

} // namespace
