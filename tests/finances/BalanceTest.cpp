/*
 * Checks the general balance. computeBalance gathers receipts and expenses by category from the
 * ledger. writeBalance then stores one row per category in the "bilan" table, followed by seven
 * summary rows: totals, result, opening cash and cash on a given day. The tests also cover the
 * sentence that judges the result, plain number and file-name formatting, and the pie slices read
 * back from the written rows. The fixture seeds categories with their forecasts and posts entries
 * through the shared entry helper.
 */
#include "finances/Balance.h"

#include "data/OpenedTable.h"
#include "data/Query.h"
#include "finances/ReservedWords.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using data::Money;
using finances::EntryKind;

namespace {

// Short hand for amounts given in euros.
Money euros(double amount)
{
    return Money::fromDouble(amount);
}

// The seeded categories with their forecasts, and the ledger the balance
// reads back.
class Balance : public ::testing::Test {
protected:
    // Starts from the first Postes row found with that name, or else from a blank record. TypeR is
    // set when a receipt forecast is given. TypeD is set when an expense forecast is given or when
    // there is no receipt forecast, so at least one type is always on.
    void category(const QString &name, double forecastR, double forecastD, int num = 0)
    {
        data::Record r(fx.session().definition(QStringLiteral("Postes")));
        if (auto found = data::Query(fx.session(), QStringLiteral("Postes"))
                             .where(QStringLiteral("Poste"), name)
                             .first())
            r = *found;
        r.setValue(QStringLiteral("Poste"), name);
        r.setValue(QStringLiteral("TypeR"), forecastR > 0);
        r.setValue(QStringLiteral("TypeD"), forecastD > 0 || forecastR == 0);
        r.setValue(QStringLiteral("Montant Prevu R"), forecastR);
        r.setValue(QStringLiteral("Montant prevu D"), forecastD);
        r.setValue(QStringLiteral("Num"), num);
        data::saveRecord(fx.session(), r);
    }
    void receipt(const QString &poste, double amount, const QString &libelle = QStringLiteral("r"))
    {
        // The libellé only tells entries apart. The category is what the balance reads.
        test::postTestEntry(fx.md(), EntryKind::Receipt, libelle, euros(amount), poste);
    }
    void expense(const QString &poste, double amount, const QString &libelle = QStringLiteral("d"))
    {
        test::postTestEntry(fx.md(), EntryKind::Expense, libelle, euros(amount), poste);
    }
    // The given small ledger of the club.
    void smallLedger()
    {
        // Fees forecast 1000 in (number 1) and Matériel forecast 400 out (number 2). Then come 200
        // of fees, 350 of material, 1000 of opening cash and a 500 transfer both ways.
        category(finances::FeeCategory, 1000, 0, 1);
        category(QStringLiteral("Matériel"), 0, 400, 2);
        receipt(finances::FeeCategory, 200);
        receipt(finances::InternalTransferCategory, 500);
        receipt(finances::OpeningBalanceCategory, 1000);
        expense(QStringLiteral("Matériel"), 350);
        expense(finances::InternalTransferCategory, 500);
    }
    std::vector<data::Record> bilan() { return data::Query(fx.session(), QStringLiteral("bilan")).records(); }

    test::FreshData fx;
};

// Gives an empty string for a null field and otherwise the plain formatted amount. This lets empty
// and zero be told apart.
QString amount(const data::Record &r, const char *field)
{
    return r.isNull(QString::fromUtf8(field)) ? QString() : r.asMoney(QString::fromUtf8(field)).formatPlain();
}

TEST_F(Balance, theSmallLedgerGivesItsFigures)
{
    smallLedger();
    const finances::GeneralBalance b = finances::computeBalance(fx.session());
    // The result is 200 − 350 = −150, since transfers and the opening cash stay out of it. The
    // cash today is 1000 − 150 = 850.
    EXPECT_EQ(b.result(), euros(-150));
    EXPECT_EQ(b.openingCash(), euros(1000));
    EXPECT_EQ(b.cashToday(), euros(850));
    const QDate today(2026, 12, 13);
    const int resultRow = finances::writeBalance(fx.session(), b, today);

    const std::vector<data::Record> rows = bilan();
    const int n = int(b.categories.size());
    // There are n category rows, then seven summary rows. The returned row, n + 4, matches the
    // result line at zero-based index n + 3.
    ASSERT_EQ(int(rows.size()), n + 7);
    EXPECT_EQ(resultRow, n + 4);
    // Designation, receipts, expenses, forecast receipts, forecast expenses.
    const QStringList expected[] = {
        {"", "", "", "", ""}, // the blank rows: the store keeps no trailing blanks
        {"TOTAUX:", "200,00", "350,00", "1\u00A0000,00", "400,00"},
        {"", "", "", "", ""}, // the blank rows: the store keeps no trailing blanks
        {"BILAN de l'exercice:", "", "-150,00", "600,00", ""},
        {"", "", "", "", ""}, // the blank rows: the store keeps no trailing blanks
        {"En caisse début saison:", "1\u00A0000,00", "", "", ""},
        {"En caisse au 13/12/2026", "850,00", "", "", ""},
    };
    for (int k = 0; k < 7; ++k) {
        const data::Record &r = rows[std::size_t(n + k)];
        EXPECT_EQ(QStringList({r.asString("Designation"), amount(r, "Recette"), amount(r, "Depense"),
                               amount(r, "Prevu recette"), amount(r, "Prevu depense")}),
                  expected[k])
            << k;
        // Summary rows carry no category number.
        EXPECT_TRUE(r.isNull("Num poste"));
    }
    // The transfers have no line; the categories theirs, numbered, zeros empty.
    QStringList names;
    for (int k = 0; k < n; ++k)
        names << rows[std::size_t(k)].asString("Designation");
    // The transfers, though posted both ways, get no category line.
    EXPECT_FALSE(names.contains(finances::InternalTransferCategory));
    const data::Record &fees = rows[std::size_t(names.indexOf(finances::FeeCategory))];
    EXPECT_EQ(fees.asInt("Num poste"), 1);
    EXPECT_EQ(amount(fees, "Recette"), "200,00");
    // Fees had no expense, so that cell is left empty rather than zero.
    EXPECT_EQ(amount(fees, "Depense"), "");

    const finances::Verdict v = finances::balanceVerdict(b.result());
    EXPECT_EQ(v.text, "Votre bilan déficitaire de -150 Euros");
    EXPECT_EQ(v.tone, finances::Tone::Bad);
}

TEST_F(Balance, verdictsAndPlainNumbers)
{
    // 150,5 is profitable and shown without trailing zeros. A zero result gives a single space
    // with a neutral tone.
    EXPECT_EQ(finances::balanceVerdict(euros(150.5)).text, "Votre bilan est bénéficiaire de 150,5 Euros");
    EXPECT_EQ(finances::balanceVerdict(euros(150.5)).tone, finances::Tone::Good);
    EXPECT_EQ(finances::balanceVerdict(Money()).text, " ");
    EXPECT_EQ(finances::balanceVerdict(Money()).tone, finances::Tone::Neutral);
    // The plain form has no thousands separator. The file name gives day and month without leading
    // zeros.
    EXPECT_EQ(finances::plainNumber(euros(-1234.25)), "-1234,25");
    EXPECT_EQ(finances::balanceFileName(QDate(2027, 3, 5)), "Bilan-5-3-2027.xlsx");
}

// An entry counts in the first line of its exact name only; opening
// balances only in the cash; deleted categories nowhere; spellings that
// differ by capitals are other categories.
TEST_F(Balance, entriesCountOnceInTheirExactCategory)
{
    category(QStringLiteral("Buvette"), 100, 0);
    category(QStringLiteral("Buvette"), 50, 0); // a second line of the same name
    category(QStringLiteral("Buvette"), 0, 0);
    receipt(QStringLiteral("Buvette"), 30);
    receipt(QStringLiteral("BUVETTE"), 7);
    receipt(QStringLiteral("Supprimé"), 40);
    expense(finances::OpeningBalanceCategory, 20);
    const finances::GeneralBalance b = finances::computeBalance(fx.session());
    Money inLines;
    int buvettes = 0;
    for (const finances::BalanceLine &l : b.categories) {
        inLines += l.receipts;
        if (l.designation == "Buvette") {
            // Only the first "Buvette" line counts the 30. Any later line of the same name shows
            // nothing.
            EXPECT_EQ(l.receipts, ++buvettes == 1 ? euros(30) : Money());
        }
    }
    // "BUVETTE" (7) and "Supprimé" (40) match no line, so they are counted nowhere.
    EXPECT_EQ(inLines, euros(30));
    EXPECT_EQ(b.receipts, euros(30));
    // An expense on the opening-balance category lowers the opening cash to −20.
    EXPECT_EQ(b.openingCash(), euros(-20));
    finances::writeBalance(fx.session(), b, QDate(2026, 1, 2));
    const std::vector<data::Record> rows = bilan();
    // The last two rows are the opening cash and the cash on the given day.
    const data::Record &opening = rows[rows.size() - 2];
    EXPECT_EQ(amount(opening, "Depense"), "-20,00");
    EXPECT_EQ(amount(rows.back(), "Recette"), "10,00"); // 30 − 20
}

TEST_F(Balance, emptyLedgerHasZeroTotalsAndABlankVerdict)
{
    const finances::GeneralBalance b = finances::computeBalance(fx.session());
    finances::writeBalance(fx.session(), b, QDate(2026, 1, 2));
    for (const data::Record &r : bilan())
        EXPECT_TRUE(r.isNull("Recette") && r.isNull("Depense")) << r.asString("Designation").toStdString();
    EXPECT_EQ(finances::balanceVerdict(b.result()).text, " ");
}

// Receipts total 990 + 5 + 4,99 = 999,99. Tournoi (0,5 %) and Timbres (about 0,5 %) fall under 1 %
// and join in "Autres" at 9,99. The opening 5000 is never a slice.
TEST_F(Balance, piesTakeTheCategoryRowsAndGroupTheSmallSlices)
{
    category(QStringLiteral("Buvette"), 0, 0);
    category(QStringLiteral("Tournoi"), 0, 0);
    category(QStringLiteral("Timbres"), 0, 0);
    receipt(QStringLiteral("Buvette"), 990);
    receipt(QStringLiteral("Tournoi"), 5);
    receipt(QStringLiteral("Timbres"), 4.99);
    receipt(finances::OpeningBalanceCategory, 5000); // on "En caisse", never a slice
    expense(QStringLiteral("Tournoi"), 80);
    finances::writeBalance(fx.session(), finances::computeBalance(fx.session()), QDate(2026, 1, 2));
    const auto receipts = finances::balancePie(fx.session(), EntryKind::Receipt);
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0].label, "Buvette");
    EXPECT_EQ(receipts[1].label, "Autres");
    EXPECT_EQ(receipts[1].value, euros(9.99));
    const auto expenses = finances::balancePie(fx.session(), EntryKind::Expense);
    ASSERT_EQ(expenses.size(), 1u);
    EXPECT_EQ(expenses[0].value, euros(80));
    // Exactly 1 % stays a slice of its own.
    const auto one = finances::groupSmallSlices({{"a", euros(99)}, {"b", euros(1)}});
    EXPECT_EQ(one.size(), 2u);
}

} // namespace
