/*
 * Checks the rules on the Postes table of budget categories. A new or edited category is refused
 * for a reserved or duplicate name, a blank name or no type. Forecasts are spread over twelve
 * months and summed back, and a season figure typed apart from its months is spotted. The file
 * also covers the budget sentence, renames reaching entries and travel sheets, deletion refusals,
 * and moving rows. The fixture opens Postes once and drives it like a cursor: append or edit, set
 * values, then post or cancel.
 */
#include "finances/Categories.h"

#include "data/OpenedTable.h"
#include "data/Query.h"
#include "finances/ReservedWords.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using finances::EntryKind;

namespace {

// The name of the category field, shared by Postes, the entry tables and Deplacements.
const QString Poste = QStringLiteral("Poste");

class Categories : public ::testing::Test {
protected:
    // Uses fx, so fx must stay declared before postes. Members are built in declaration order.
    Categories()
        : postes(fx.md().table(QStringLiteral("Postes")))
    {}
    // Appends a category and posts it; the cursor stays on it.
    void add(const QString &name, bool receipts, bool expenses, int num = 0)
    {
        postes->append();
        postes->setValue(Poste, name);
        postes->setValue(QStringLiteral("TypeR"), receipts);
        postes->setValue(QStringLiteral("TypeD"), expenses);
        if (num)
            postes->setValue(QStringLiteral("Num"), num);
        postes->post();
    }
    data::Session &session() { return fx.md().session(); }
    test::FreshData fx;
    data::OpenedTable postes;
};

// Each case is appended, checked and cancelled, so nothing is stored. The reserved Fees and
// Transfer names are errors. The opening-cash spellings in capitals only warn, and lower case
// passes. A name of spaces counts as blank. A category needs at least one of the two types.
TEST_F(Categories, ANewCategoryIsCheckedInOrderBeforeItIsStored)
{
    struct Case {
        QString name;
        bool receipts, expenses;
        QString refusal;
        bool error;
    };
    const QString opening =
        QStringLiteral("Le poste d'en caisse de début de saison est déjà créé automatiquement");
    const QList<Case> cases{
        {finances::FeeCategory, true, false,
         QStringLiteral("Vous ne pouvez pas ajouter le poste 'Cotisations', celui-ci existe déjà"), true},
        {finances::InternalTransferCategory, false, false,
         QStringLiteral(
             "Vous ne pouvez pas ajouter le poste 'Virement interne entre comptes', celui-ci existe "
             "déjà"),
         true},
        {QStringLiteral("EN CAISSE:"), true, false, opening, false},
        {QStringLiteral("EN CAISSE DEBUT SAISON:"), true, false, opening, false},
        {finances::OpeningBalanceCategory, true, false, opening, false},
        {QStringLiteral("en caisse:"), true, false, {}, false}, // small letters: a category of its own
        {QStringLiteral("Buvette"), false, false,
         QStringLiteral("Le type de poste doit être mentionné au moins en Poste en recette ou Poste en "
                        "Dépense..."),
         false},
        {QStringLiteral("Buvette"), false, true, {}, false},
        {QStringLiteral("  "), true, false,
         QStringLiteral("Vous devez donner un libellé au poste d'affectation."), false},
    };
    for (const Case &c : cases) {
        postes->append();
        postes->setValue(Poste, c.name);
        postes->setValue(QStringLiteral("TypeR"), c.receipts);
        postes->setValue(QStringLiteral("TypeD"), c.expenses);
        const auto refusal = finances::categoryRefusal(*postes, true);
        // No refusal reads as empty text with no error.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal) << c.name.toStdString();
        EXPECT_EQ(refusal && refusal->error, c.error) << c.name.toStdString();
        postes->cancel();
    }

    // A second "Buvette" is refused; the first one edited is not its own double.
    add(QStringLiteral("Buvette"), true, true);
    postes->edit();
    // Editing the stored "Buvette" does not clash with itself. Appending a second one does.
    EXPECT_FALSE(finances::categoryRefusal(*postes, false));
    postes->cancel();
    postes->append();
    postes->setValue(Poste, QStringLiteral("Buvette"));
    postes->setValue(QStringLiteral("TypeR"), true);
    EXPECT_EQ(finances::categoryRefusal(*postes, true)->text,
              QStringLiteral("Le poste « Buvette » existe déjà."));
    postes->cancel();
}

// 100 / 12 rounds to 8,33. June takes the remainder, 100 − 11 × 8,33 = 8,37. Prevglobale is 100 in
// less 30 out = 70.
TEST_F(Categories, SpreadingGivesJuneWhatTheRoundingLeavesAndTheSeasonIsTheSumOfItsMonths)
{
    add(QStringLiteral("Buvette"), true, true);
    postes->edit();
    postes->setValue(QStringLiteral("Montant Prevu R"), 100.0);
    postes->setValue(QStringLiteral("Montant prevu D"), 30.0);
    finances::spreadForecast(*postes, EntryKind::Receipt);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(postes->asMoney(QStringLiteral("PrevR%1").arg(m)).format(),
                  m == 6 ? QStringLiteral("8,37\u00a0€") : QStringLiteral("8,33\u00a0€"))
            << m;
    EXPECT_EQ(postes->asMoney(QStringLiteral("Prevglobale")).format(), QStringLiteral("70,00\u00a0€"));
    // 0,125 a month is a half cent: halves go to the even cent.
    postes->setValue(QStringLiteral("Montant prevu D"), 1.5);
    // 1,5 / 12 = 0,125 rounds to even 0,12. June gets 1,5 − 11 × 0,12 = 0,18.
    finances::spreadForecast(*postes, EntryKind::Expense);
    EXPECT_EQ(postes->asMoney(QStringLiteral("PrevD1")).format(), QStringLiteral("0,12\u00a0€"));
    EXPECT_EQ(postes->asMoney(QStringLiteral("PrevD6")).format(), QStringLiteral("0,18\u00a0€"));

    // The months decide: an annual figure typed without spreading gives way.
    postes->setValue(QStringLiteral("Montant Prevu R"), 500.0);
    // Month 3 goes from 8,33 to 18,33, so the months add up to 110. That replaces the 500 typed.
    // The expense side sums back to 1,5, and Prevglobale is 110 − 1,5 = 108,5.
    postes->setValue(QStringLiteral("PrevR3"), 18.33);
    finances::sumForecasts(*postes);
    EXPECT_EQ(postes->asMoney(QStringLiteral("Montant Prevu R")).format(), QStringLiteral("110,00\u00a0€"));
    EXPECT_EQ(postes->asMoney(QStringLiteral("Montant prevu D")).format(), QStringLiteral("1,50\u00a0€"));
    EXPECT_EQ(postes->asMoney(QStringLiteral("Prevglobale")).format(), QStringLiteral("108,50\u00a0€"));

    // Spreading nothing clears the months.
    postes->setValue(QStringLiteral("Montant Prevu R"), 0.0);
    finances::spreadForecast(*postes, EntryKind::Receipt);
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(postes->asMoney(QStringLiteral("PrevR%1").arg(m)).isZero()) << m;
    postes->cancel();
}

TEST_F(Categories, ARenameReachesEveryEntryAndTravelSheetOfTheOldName)
{
    test::postTestEntry(fx.md(), EntryKind::Receipt, QStringLiteral("r"), data::Money::fromUnits(10000),
                        QStringLiteral("Buvette"));
    test::postTestEntry(fx.md(), EntryKind::Expense, QStringLiteral("d"), data::Money::fromUnits(10000),
                        QStringLiteral("Buvette"));
    test::postTestEntry(fx.md(), EntryKind::Expense, QStringLiteral("autre"), data::Money::fromUnits(10000),
                        QStringLiteral("Tournoi"));
    data::Record trip(session().definition(QStringLiteral("Deplacements")));
    trip.setValue(QStringLiteral("Date"), QDate(2024, 10, 1));
    trip.setValue(QStringLiteral("Nom"), QStringLiteral("DUPONT Jean"));
    trip.setValue(QStringLiteral("Objet"), QStringLiteral("Tournoi de Rennes"));
    trip.setValue(Poste, QStringLiteral("Buvette"));
    data::saveRecord(session(), trip);

    // 3 records change: the receipt, the expense and the travel sheet. The Tournoi expense is
    // untouched.
    EXPECT_EQ(finances::renameCategory(session(), QStringLiteral("Buvette"), QStringLiteral("Bar")), 3);
    for (const char *table : {"Recettes", "Depenses", "Deplacements"})
        EXPECT_FALSE(data::Query(session(), QString::fromLatin1(table))
                         .where(Poste, QStringLiteral("Buvette"))
                         .exists())
            << table;
    EXPECT_EQ(data::Query(session(), QStringLiteral("Depenses")).where(Poste, QStringLiteral("Bar")).count(),
              1);
    EXPECT_TRUE(
        data::Query(session(), QStringLiteral("Depenses")).where(Poste, QStringLiteral("Tournoi")).exists());
}

// Reserved categories are refused by name. A category used by any entry is refused whatever its
// types. A free one gets an empty refusal until a travel sheet names it. The messages use \r as a
// line break.
TEST_F(Categories, DeletionIsRefusedForTheReservedAndTheUsedCategories)
{
    add(QStringLiteral("Location gymnase"), false, true);
    add(QStringLiteral("Volants"), true, false);
    // Used by an expense though it is a receipts' category.
    test::postTestEntry(fx.md(), EntryKind::Expense, QStringLiteral("d"), data::Money::fromUnits(10000),
                        QStringLiteral("Volants"));
    const QString used = QStringLiteral(
        "Impossible de supprimer ce poste car il est\rutilisée pour une recette ou une dépense.");
    EXPECT_EQ(finances::categoryDeletionRefusal(session(), finances::FeeCategory),
              QStringLiteral("Impossible de supprimer le poste Cotisations"));
    EXPECT_FALSE(finances::categoryDeletionRefusal(session(), finances::InternalTransferCategory).isEmpty());
    EXPECT_EQ(finances::categoryDeletionRefusal(session(), QStringLiteral("Volants")), used);
    EXPECT_EQ(finances::categoryDeletionRefusal(session(), QStringLiteral("Location gymnase")), QString());
    // A travel sheet names its category as an entry does.
    data::Record trip(session().definition(QStringLiteral("Deplacements")));
    trip.setValue(QStringLiteral("Date"), QDate(2024, 10, 1));
    trip.setValue(QStringLiteral("Nom"), QStringLiteral("DUPONT Jean"));
    trip.setValue(QStringLiteral("Objet"), QStringLiteral("Tournoi de Rennes"));
    trip.setValue(Poste, QStringLiteral("Location gymnase"));
    data::saveRecord(session(), trip);
    EXPECT_EQ(
        finances::categoryDeletionRefusal(session(), QStringLiteral("Location gymnase")),
        QStringLiteral("Impossible de supprimer ce poste car il est\rutilisé par une fiche de déplacement."));
    EXPECT_EQ(finances::categoryDeletionQuestion(QStringLiteral("Volants")),
              QStringLiteral("Etes-vous sûr de vouloir supprimer le poste Volants ?"));
}

// Only a season figure typed during the edit and apart from its months is
// worth a question: a month changed alone is summed as before.
TEST_F(Categories, ASeasonForecastTypedApartFromItsMonthsIsNoticed)
{
    add(QStringLiteral("Buvette"), true, true);
    postes->edit();
    // Snapshot of the season figures when the edit starts. Later values are compared with it.
    const finances::SeasonForecasts atStart = finances::seasonForecasts(*postes);
    postes->setValue(QStringLiteral("PrevD3"), 50);
    // A changed month alone is no typed season figure.
    EXPECT_EQ(finances::seasonTypedApart(*postes, atStart), std::nullopt);
    postes->setValue(QStringLiteral("Montant prevu D"), 400);
    EXPECT_EQ(finances::seasonTypedApart(*postes, atStart), EntryKind::Expense);
    postes->setValue(QStringLiteral("Montant Prevu R"), 12);
    // With both season figures now typed, the receipt side is reported.
    EXPECT_EQ(finances::seasonTypedApart(*postes, atStart), EntryKind::Receipt);
    finances::spreadForecast(*postes, EntryKind::Receipt);
    finances::spreadForecast(*postes, EntryKind::Expense);
    // Spreading makes the months agree with the season figures again, so nothing is left to ask.
    EXPECT_EQ(finances::seasonTypedApart(*postes, atStart), std::nullopt);
    postes->cancel();
}

TEST_F(Categories, TheBudgetSentenceTellsProfitLossOrBalance)
{
    // Only the reserved categories exist, with no forecasts, so receipts less expenses is 0.
    EXPECT_EQ(finances::budgetBalance(*postes).text,
              QStringLiteral("Vos prévisions budgétaires sont équilibrées (Recettes-Dépenses = 0)"));
    add(QStringLiteral("Buvette"), true, true);
    postes->edit();
    postes->setValue(QStringLiteral("Montant Prevu R"), 300.5);
    postes->setValue(QStringLiteral("Montant prevu D"), 150.0);
    postes->post();
    const finances::BudgetBalance profit = finances::budgetBalance(*postes);
    EXPECT_EQ(profit.outcome, finances::BudgetOutcome::Profit);
    // 300,5 − 150 = 150,5 gives a profit.
    EXPECT_EQ(profit.text, QStringLiteral("Vos prévisions budgétaires dégagerons un bénéfice de 150,5 Euros "
                                          "(Recettes > Dépenses)"));
    postes->edit();
    postes->setValue(QStringLiteral("Montant prevu D"), 1300.5);
    postes->post();
    const finances::BudgetBalance loss = finances::budgetBalance(*postes);
    EXPECT_EQ(loss.outcome, finances::BudgetOutcome::Loss);
    // 300,5 − 1300,5 = −1000 gives a loss, and the sentence gives the amount without its sign.
    EXPECT_EQ(loss.text, QStringLiteral("Vos prévisions budgétaires dégagerons un déficit de 1000 Euros "
                                        "(Recettes < Dépenses)"));
}

TEST_F(Categories, MovingExchangesTwoCategoriesWholeAndTheCursorFollows)
{
    // A new club starts with the two reserved categories.
    add(QStringLiteral("Buvette"), true, true, 10);
    add(QStringLiteral("Tournoi"), true, false, 20);
    auto names = [&] {
        QStringList out;
        for (int r = 0; r < postes->recordCount(); ++r)
            out.append(postes->valueAt(r, postes->fieldIndex(Poste)).toString());
        return out;
    };
    postes->first();
    // The first row cannot go up and the last cannot go down. Both refusals leave the order as it
    // was.
    EXPECT_FALSE(finances::moveCategory(*postes, -1));
    postes->last();
    EXPECT_FALSE(finances::moveCategory(*postes, 1));
    EXPECT_EQ(names(), (QStringList{finances::FeeCategory, finances::InternalTransferCategory,
                                    QStringLiteral("Buvette"), QStringLiteral("Tournoi")}));

    ASSERT_TRUE(postes->locate(Poste, {QStringLiteral("Buvette")}));
    ASSERT_TRUE(finances::moveCategory(*postes, 1));
    EXPECT_EQ(names(), (QStringList{finances::FeeCategory, finances::InternalTransferCategory,
                                    QStringLiteral("Tournoi"), QStringLiteral("Buvette")}));
    EXPECT_EQ(postes->asString(Poste), QStringLiteral("Buvette"));
    // The whole row swaps, Num and types included, and the cursor stays on Buvette.
    EXPECT_EQ(postes->asInt(QStringLiteral("Num")), 10) << "the number moves with its category";
    EXPECT_TRUE(postes->asBool(QStringLiteral("TypeD")));
    // Record 3 is Tournoi, third in the list. So setRecNo counts from 1, while valueAt in names()
    // counts from 0.
    postes->setRecNo(3);
    EXPECT_EQ(postes->asInt(QStringLiteral("Num")), 20);
    EXPECT_FALSE(postes->asBool(QStringLiteral("TypeD")));
}

} // namespace
