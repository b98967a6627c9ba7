/*
 * Checks the totals worked out from posted entries: per account, per activity and per category,
 * plus the tables they write (Bilcompte, Bilactivite, Bilposte) and the account captions built
 * from Parametres. The Operations fixture fills every entry with the same date and payer and posts
 * it through finances::postEntry. Each test then compares the returned totals with the rows read
 * back from the written table, on a fresh data set per test.
 */
#include "finances/AccountBalance.h"
#include "finances/CategoryTotals.h"

#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using data::Money;
using finances::EntryKind;

namespace {

class Operations : public ::testing::Test {
protected:
    // Posts one entry. By default it is unreconciled, has no activity and is filed under
    // "Buvette". A running counter numbers both its label and its cheque.
    void post(EntryKind kind, const QString &account, double amount, bool reconciled = false,
              const QString &activity = {}, const QString &poste = QStringLiteral("Buvette"))
    {
        finances::Entry e;
        e.kind = kind;
        e.date = QDate(2026, 9, 1);
        e.poste = poste;
        e.libelle = QStringLiteral("op %1").arg(++count);
        e.compte = account;
        e.amount = Money::fromDouble(amount);
        e.nomDuPayeur = QStringLiteral("DUPONT");
        e.numCheque = QStringLiteral("C%1").arg(count);
        // An unreconciled entry gets an empty mark. The reconciled ones are read back as "R" in
        // Bilcompte.
        e.rapprochement = reconciled ? finances::ReconciledMark : QString();
        e.activite = activity;
        finances::postEntry(fx.md(), e);
    }
    // Reads back every record of the named table, through the fixture's session.
    std::vector<data::Record> rows(const char *table) { return data::Query(fx.session(), table).records(); }
    test::FreshData fx;
    int count = 0;
};

// Banque gets receipts of 100 (reconciled) and 500 (an internal transfer), and expenses of 30 and
// 20 (reconciled). Credits are 600, debits 50 and the balance 550. The reconciled balance is 100 −
// 20 = 80. The Caisse 999 is left out, and the transfer counts in the account.
TEST_F(Operations, oneAccountWithItsReconciledPart)
{
    post(EntryKind::Receipt, "Banque", 100, true);
    post(EntryKind::Expense, "Banque", 30);
    post(EntryKind::Expense, "Banque", 20, true);
    post(EntryKind::Receipt, "Caisse", 999, true);
    post(EntryKind::Receipt, "Banque", 500, false, {}, finances::InternalTransferCategory);
    const finances::OperationTotals t = finances::computeAccountBalance(fx.session(), "Banque");
    EXPECT_EQ(t.credits, Money::fromDouble(600));
    EXPECT_EQ(t.debits, Money::fromDouble(50));
    EXPECT_EQ(t.balance(), Money::fromDouble(550));
    EXPECT_EQ(t.reconciledCredits, Money::fromDouble(100));
    EXPECT_EQ(t.reconciledBalance(), Money::fromDouble(80));
    const auto r = rows("Bilcompte");
    // The four Banque rows are 100 and the 500 transfer as receipts, then the expenses of 30 and
    // 20.
    ASSERT_EQ(r.size(), 4u); // receipts first, then expenses
    EXPECT_EQ(r[0].asMoney("Crédit"), Money::fromDouble(100));
    // A receipt row leaves its Débit empty rather than zero.
    EXPECT_TRUE(r[0].isNull("Débit"));
    EXPECT_EQ(r[0].asString("Rapproche"), "R");
    EXPECT_EQ(r[0].asString("Nom"), "DUPONT");
    EXPECT_EQ(r[0].asString("Num cheque"), "C1");
    EXPECT_EQ(r[1].asString("Poste"), finances::InternalTransferCategory);
    EXPECT_EQ(r[2].asMoney("Débit"), Money::fromDouble(30));

    // Another account: the list is rebuilt from scratch.
    const finances::OperationTotals c = finances::computeAccountBalance(fx.session(), "Caisse");
    // Caisse holds only the 999 receipt, so none of the earlier Banque rows stay.
    EXPECT_EQ(rows("Bilcompte").size(), 1u);
    EXPECT_EQ(c.debits, Money());
}

// Three doubles of 0.10 summed as doubles would not be exactly 0.30. Money keeps them exact and
// formats with a no-break space before the euro sign.
TEST_F(Operations, smallAmountsAddUpExactly)
{
    for (int k = 0; k < 3; ++k)
        post(EntryKind::Receipt, "Banque", 0.10);
    EXPECT_EQ(finances::computeAccountBalance(fx.session(), "Banque").credits.format(), "0,30\u00a0€");
}

// The activity gathers entries from every account: Tournoi has 80 + 40 = 120 in, 150 out, balance
// −30. The Stage expense stays out, which leaves 3 rows.
TEST_F(Operations, oneActivity)
{
    post(EntryKind::Receipt, "Banque", 80, false, "Tournoi");
    post(EntryKind::Receipt, "Caisse", 40, false, "Tournoi");
    post(EntryKind::Expense, "Banque", 150, false, "Tournoi");
    post(EntryKind::Expense, "Banque", 10, false, "Stage");
    const finances::OperationTotals t = finances::computeActivityBalance(fx.session(), "Tournoi");
    EXPECT_EQ(t.credits, Money::fromDouble(120));
    EXPECT_EQ(t.debits, Money::fromDouble(150));
    EXPECT_EQ(t.balance(), Money::fromDouble(-30));
    EXPECT_EQ(rows("Bilactivite").size(), 3u);
}

// Spellings that differ by capitals share a line named by the first met;
// transfers come to 0; the global difference is every receipt less every
// expense.
TEST_F(Operations, totalsByCategoryAsTheEntriesAreWritten)
{
    post(EntryKind::Receipt, "Banque", 30, false, {}, "Matériel");
    post(EntryKind::Expense, "Banque", 12.5, false, {}, "MATÉRIEL");
    post(EntryKind::Receipt, "Banque", 500, false, {}, finances::InternalTransferCategory);
    post(EntryKind::Expense, "Caisse", 500, false, {}, finances::InternalTransferCategory);
    post(EntryKind::Receipt, "Banque", 1000, false, {}, finances::OpeningBalanceCategory);
    post(EntryKind::Expense, "Banque", 40, false, {}, "buvette");
    const auto totals = finances::computeCategoryTotals(fx.session());
    QStringList names;
    for (const auto &t : totals)
        names << t.poste;
    EXPECT_EQ(names, (QStringList{"buvette", finances::OpeningBalanceCategory, "Matériel",
                                  finances::InternalTransferCategory}));
    // The "Matériel" line holds the 30 receipt and the 12,5 expense spelt "MATÉRIEL", so its
    // difference is 17,5.
    EXPECT_EQ(totals[2].receipts, Money::fromDouble(30));
    EXPECT_EQ(totals[2].expenses, Money::fromDouble(12.5));
    // 500 in and 500 out on the transfer line give 0.
    EXPECT_EQ(totals[3].difference(), Money());
    // (30 + 500 + 1000) − (12,5 + 500 + 40) = 977,5. The transfers cancel whether counted or not.
    EXPECT_EQ(finances::globalDifference(totals), Money::fromDouble(30 - 12.5 + 1000 - 40));
    const auto r = rows("Bilposte");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2].asMoney("Difference"), Money::fromDouble(17.5));
    EXPECT_FALSE(r[3].isNull("Difference")); // zeros written too
    // The "buvette" line carries no category number.
    EXPECT_TRUE(r[0].isNull("Num"));
}

// Slots 0, 3 and 5 of the account list are empty, so only Banque (1), Caisse (2) and Livret (4)
// are named. Each named account keeps its slot as its number, so the third is 4. Caisse has no
// number or bank, so only its start is checked.
TEST(AccountCaption, namesTheAccountItsNumberAndBank)
{
    data::Parametres p;
    p.compte = {QString(), "Banque", "Caisse", QString(), "Livret", QString()};
    p.numeroCompte[1] = "123";
    p.banqueCompte[1] = "Crédit Mutuel";
    EXPECT_EQ(finances::accountCaption(p, 1), "Bilan du compte:  Banque  N° 123  (Crédit Mutuel)");
    EXPECT_TRUE(finances::accountCaption(p, 2).startsWith("Bilan du compte: Caisse"));
    const auto accounts = finances::namedAccounts(p);
    ASSERT_EQ(accounts.size(), 3);
    EXPECT_EQ(accounts[2].number, 4);
}

} // namespace
