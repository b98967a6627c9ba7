/*
 * Tests the treasury plan. computeTreasuryPlan reads the categories' monthly forecasts and the
 * season's opening entries, and writes the Budget table. That table has a receipts block, then an
 * expenses block, each followed by its total line, and then the previous-balance, monthly-balance
 * and cumulated lines. The fixture empties the Postes table so each test sees only the categories
 * it creates. It keeps its own Parametres p with three named accounts, separate from the global
 * settings.
 */
#include "finances/TreasuryPlan.h"

#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Categories.h"
#include "finances/ReservedWords.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using data::Money;
using finances::EntryKind;

namespace {

class TreasuryPlan : public ::testing::Test {
protected:
    TreasuryPlan()
    {
        // Indexes 1 to 3 name the accounts that count. An entry on any other account name is left
        // out of the opening cash.
        p.compte = {QString(), "Banque", "Caisse", "Livret", QString(), QString()};
        // Only the categories of each test.
        fx.session().emptyTable(QStringLiteral("Postes"));
    }
    // A category with forecasts by calendar month (1 = January).
    void category(const QString &name, int num, std::map<int, double> receipts,
                  std::map<int, double> expenses)
    {
        data::Record r(fx.session().definition(QStringLiteral("Postes")));
        r.setValue("Poste", name);
        r.setValue("Num", num);
        r.setValue("TypeR", !receipts.empty());
        r.setValue("TypeD", !expenses.empty());
        for (const auto &[m, v] : receipts)
            r.setValue(finances::forecastMonthField(EntryKind::Receipt, m), v);
        for (const auto &[m, v] : expenses)
            r.setValue(finances::forecastMonthField(EntryKind::Expense, m), v);
        data::saveRecord(fx.session(), r);
    }
    // Posts an opening-balance entry on the first day of the season, using the opening-balance
    // category.
    void opening(EntryKind kind, const QString &account, double amount)
    {
        finances::Entry e;
        e.kind = kind;
        e.date = QDate(2026, 7, 1);
        e.poste = finances::OpeningBalanceCategory;
        e.libelle = QStringLiteral("Reste en fin de saison précédente");
        e.compte = account;
        e.amount = Money::fromDouble(amount);
        e.nomDuPayeur = QStringLiteral("Aucun");
        finances::postEntry(fx.md(), e);
    }
    std::vector<data::Record> budget()
    {
        return data::Query(fx.session(), QStringLiteral("Budget")).records();
    }

    test::FreshData fx;
    data::Parametres p;
};

TEST_F(TreasuryPlan, linesComeInOrderAndTheCumulatedForecastGoesNegative)
{
    category("Buvette", 3, {{7, 100}, {9, 50}}, {});
    // Num 0 is read back as a null Num on the plan line.
    category("Tournoi", 0, {{10, 300}}, {{10, 500}, {6, 20}}); // in both blocks
    category("Salle", 5, {}, {{7, 1200}});
    opening(EntryKind::Receipt, "Banque", 1000);
    const finances::TreasuryPlan plan = finances::computeTreasuryPlan(fx.session(), p);

    const std::vector<data::Record> rows = budget();
    QStringList lines;
    for (const data::Record &r : rows)
        lines << r.asString("Poste");
    // Both blocks list their categories in the order they were created here, followed by one blank
    // line, the total, and two more blank lines.
    EXPECT_EQ(lines, (QStringList{"Buvette", "Tournoi", "", finances::Total1Line, "", "", "Tournoi", "Salle",
                                  "", finances::Total2Line, "", "", finances::PreviousBalanceLine,
                                  finances::MonthlyBalanceLine, finances::CumulLine}));
    EXPECT_EQ(plan.total1Line, 4);
    EXPECT_EQ(plan.total2Line, 10);
    EXPECT_EQ(plan.balanceLine, 14);
    EXPECT_EQ(plan.cumulLine, 15);
    EXPECT_EQ(rows[0].asInt("Num"), 3);
    EXPECT_TRUE(rows[1].isNull("Num"));
    EXPECT_EQ(rows[0].asMoney("Juillet"), Money::fromDouble(100));
    EXPECT_TRUE(rows[0].isNull("Aout")); // a month without forecast stays empty
    // Totals only where above zero; balance and cumulated figures every month.
    EXPECT_EQ(rows[3].asMoney("Octobre"), Money::fromDouble(300));
    EXPECT_TRUE(rows[3].isNull("Novembre"));
    // The previous balance is the opening entry of 1000.
    EXPECT_EQ(rows[12].asMoney("Anteriorite"), Money::fromDouble(1000));
    // July's balance is 100 of receipts minus 1200 of expenses, which is -1100.
    EXPECT_EQ(rows[13].asMoney("Juillet"), Money::fromDouble(-1100));
    EXPECT_FALSE(rows[13].isNull("Novembre"));
    // This starts from 1000 and adds each month's balance. July: 1000 − 1100 = −100. September:
    // +50 gives −50. October: 300 − 500 gives −250. June's 20 of expenses gives −270.
    const double cumul[] = {-100, -100, -50, -250, -250, -250, -250, -250, -250, -250, -250, -270};
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(rows[14].asMoney(finances::seasonMonthFields().at(m)), Money::fromDouble(cumul[m])) << m;
}

TEST_F(TreasuryPlan, noCategoriesStillGivesTheFixedLines)
{
    opening(EntryKind::Receipt, "Banque", 80);
    finances::computeTreasuryPlan(fx.session(), p);
    const std::vector<data::Record> rows = budget();
    // Eleven rows: the fifteen of a full plan minus the four category rows.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[1].asString("Poste"), finances::Total1Line);
    EXPECT_TRUE(rows[1].isNull("Juillet"));
    // The monthly balance line holds zero, not null, even in a month with nothing.
    EXPECT_EQ(rows[9].asMoney("Mai"), Money());
    EXPECT_FALSE(rows[9].isNull("Mai"));
    // With no categories, the cumulated figure stays at the opening 80 up to June, the season's
    // last month.
    EXPECT_EQ(rows[10].asMoney("Juin"), Money::fromDouble(80));
}

TEST_F(TreasuryPlan, openingCashCountsTheClubsAccountsOnly)
{
    opening(EntryKind::Receipt, "Banque", 100);
    opening(EntryKind::Receipt, "Caisse", 50);
    opening(EntryKind::Expense, "Livret", 30);
    opening(EntryKind::Receipt, "Ancien compte", 999); // no longer one of the five
    // 100 + 50 − 30 = 120. The entry on "Ancien compte" is ignored because that name is not among
    // p's accounts.
    EXPECT_EQ(finances::seasonOpeningCash(fx.session(), p), Money::fromDouble(120));
}

} // namespace
