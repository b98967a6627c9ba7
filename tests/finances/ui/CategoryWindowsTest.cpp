/*
 * Tests the categories list and its record windows: adding a category and spreading its forecast
 * over twelve months, the budget sentence under the list, the stored order that Monter changes,
 * renaming with entries carried along, refused deletions and the Postes workbook. Each test opens
 * the list with the T right and reaches the record window through a list button. The modal pushed
 * just before that click runs while the dialog is open, and it must close the dialog with its quit
 * button so that the click can return. A fresh data set starts with two reserved categories, which
 * the counts and row numbers below build on.
 */
#include "finances/ui/CategoryWindows.h"

#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Query.h"
#include "finances/ReservedWords.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;

namespace {

class CategoryWindows : public ::testing::Test {
protected:
    data::ModuleData &md() { return fx.md(); }
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

// Field name shared by the lookups, form widgets and queries in these tests.
const QString Poste = QStringLiteral("Poste");

TEST_F(CategoryWindows, ACategoryTypedAndSpreadIsListedWithTheBudgetSentence)
{
    finances::TListePostes list(md(), QLatin1Char('T'));
    list.show();
    // A new data set already holds two reserved categories, so the count starts at 2, not at 0.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("2 postes")) << "a new club's reserved categories";
    // With no forecasts anywhere, receipts minus expenses is 0 and the sentence calls the budget
    // balanced.
    EXPECT_EQ(list.balanceLabel()->text(),
              QStringLiteral("Vos prévisions budgétaires sont équilibrées (Recettes-Dépenses = 0)"));

    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditPoste &>(d);
        // The explanation label is shown only for reserved categories, so it stays hidden for a
        // new one.
        EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("Explication"))->isVisibleTo(&w));
        QTest::keyClicks(w.form().get<ui::FieldLineEdit>(Poste), QStringLiteral("Buvette"));
        // Not yet a receipts' or an expenses' category: spreading posts, and is refused.
        auto *annual = w.form().get<ui::FieldLineEdit>(QStringLiteral("Montant Prevu R"));
        // selectAll makes the typed 100 replace whatever the field already holds instead of being
        // added to it.
        annual->selectAll();
        QTest::keyClicks(annual, QStringLiteral("100"));
        w.findChild<QPushButton *>(QStringLiteral("RepartiRecettes"))->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Le type de poste doit être mentionné au moins en "
                                             "Poste en recette ou Poste en Dépense...")});
        // The refusal leaves the record in edit mode, so the typed name and amount are kept for
        // the next attempt.
        EXPECT_TRUE(w.table()->isEditing());
        w.form().get<ui::FieldCheckBox>(QStringLiteral("TypeR"))->click();
        w.findChild<QPushButton *>(QStringLiteral("RepartiRecettes"))->click();
        // Once a type is ticked, the same button spreads the forecast and posts the record.
        EXPECT_FALSE(w.table()->isEditing());
        EXPECT_FALSE(w.form().isLocked(Poste)) << "posted, the new category is on screen, not a reserved one";
        // 100 / 12 would give 8,33 a month, yet the sixth month holds 8,37, so the twelve shares
        // are not all the same rounded value.
        EXPECT_EQ(w.form().get<ui::FieldLineEdit>(QStringLiteral("PrevR6"))->text(), QStringLiteral("8,37"));
        // The season total is shown again with two decimals after posting.
        EXPECT_EQ(w.form().get<ui::FieldLineEdit>(QStringLiteral("Prevglobale"))->text(),
                  QStringLiteral("100,00"));
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // The list now counts the two reserved categories plus the new one, and the new one is the
    // current record.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("3 postes"));
    EXPECT_EQ(list.currentTable()->asString(Poste), QStringLiteral("Buvette"));
    // The only forecast is 100 of receipts, so receipts minus expenses is 100 and the sentence
    // turns to a profit.
    EXPECT_EQ(list.balanceLabel()->text(),
              QStringLiteral("Vos prévisions budgétaires dégagerons un bénéfice de "
                             "100 Euros (Recettes > Dépenses)"));

    // A click on a title does not sort: the grid keeps the stored order that
    // Monter and Descendre change.
    list.grid(0)->sortOnColumn(1);
    // The current record stays third and the first grid row is still the fee category, which shows
    // that the click changed nothing.
    EXPECT_EQ(list.currentTable()->recNo(), 3);
    EXPECT_EQ(list.grid(0)->tableModel()->data(list.grid(0)->tableModel()->index(0, 1)).toString(),
              finances::FeeCategory);

    // Monter: the new category goes above the transfers, its number with it.
    list.findChild<QToolButton *>(QStringLiteral("Monter"))->click();
    EXPECT_EQ(list.currentTable()->asString(Poste), QStringLiteral("Buvette"));
    // Monter moves the record one place up, so it becomes the second record.
    EXPECT_EQ(list.currentTable()->recNo(), 2);

    // Under the view-only right the sheet shows the months.
    list.setRights(QLatin1Char('V'));
    QString june;
    modals.push([&](QDialog &d) {
        june = dynamic_cast<finances::TVisuEditPoste &>(d).shownValue(QStringLiteral("Juin"));
    });
    list.button(Action::Modifier)->click();
    // June is the sixth month, so it shows the same 8,37 as PrevR6, this time formatted with the
    // euro sign.
    EXPECT_EQ(june, QStringLiteral("8,37\u00a0€"));
    list.quitButton()->click();
}

// Typing starts in the name, opened on a new category as after "Nouveau";
// a season forecast typed without "Répartir" is spread on the officer's word.
TEST_F(CategoryWindows, TypingStartsInTheNameAndATypedSeasonForecastIsNotDropped)
{
    finances::TListePostes list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditPoste &>(d);
        auto *name = w.form().get<ui::FieldLineEdit>(Poste);
        EXPECT_EQ(w.focusWidget(), name);
        // The typed ";" is dropped as the key arrives, so "Salle;s" becomes "Salles".
        QTest::keyClicks(name, QStringLiteral("Salle;s"));
        EXPECT_EQ(name->text(), QStringLiteral("Salles")) << "\";\" is refused in a category's name";
        w.form().get<ui::FieldCheckBox>(QStringLiteral("TypeD"))->click();
        auto *season = w.form().get<ui::FieldLineEdit>(QStringLiteral("Montant prevu D"));
        // The season forecast is typed directly, without clicking Répartir, to check that posting
        // still offers the spread.
        season->setFocus();
        season->selectAll();
        QTest::keyClicks(season, QStringLiteral("400"));

        // The scripted answers are used in order by the next questions asked: No here, then Yes
        // for the second post.
        messages.answer(ui::Button::No);
        // Answering No cancels the post and leaves the 400 as typed.
        EXPECT_FALSE(w.post());
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Répartir la prévision de 400,00\u00a0€ sur les douze mois ?")});
        EXPECT_TRUE(w.table()->isEditing()) << "Non: back to the window, nothing lost";
        EXPECT_EQ(season->text(), QStringLiteral("400"));

        messages.answer(ui::Button::Yes);
        EXPECT_TRUE(w.post());
        // Answering Yes spreads 400 over twelve months, 33,33 each once rounded, and the season
        // field is shown again with two decimals.
        EXPECT_EQ(w.form().get<ui::FieldLineEdit>(QStringLiteral("PrevD1"))->text(), QStringLiteral("33,33"));
        EXPECT_EQ(season->text(), QStringLiteral("400,00"));

        w.newButton()->click();
        EXPECT_EQ(w.focusWidget(), name) << "after Nouveau too";
        // The new record opened by Nouveau is cancelled so that only Salles is stored.
        w.navigator()->button(ui::NavButton::Cancel)->click();
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    EXPECT_TRUE(list.currentTable()->locate(Poste, {QStringLiteral("Salles")}));
    // 400 is stored as 4000000 units, so one euro is 10000 units.
    EXPECT_EQ(list.currentTable()->asMoney(QStringLiteral("Montant prevu D")),
              data::Money::fromUnits(4000000));
    list.quitButton()->click();
}

TEST_F(CategoryWindows, ARenamedCategoryTakesItsEntriesAlongAndAReservedOneKeepsItsName)
{
    {
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        postes->append();
        postes->setValue(Poste, QStringLiteral("Buvette"));
        postes->setValue(QStringLiteral("TypeD"), true);
        postes->post();
    }
    // 50000 units are 5,00 euros; this entry goes under Buvette.
    test::postTestEntry(md(), finances::EntryKind::Expense, QStringLiteral("Gobelets"),
                        data::Money::fromUnits(50000), QStringLiteral("Buvette"));
    // The same expense under another name: renamed, the two would be one.
    test::postTestEntry(md(), finances::EntryKind::Expense, QStringLiteral("Gobelets"),
                        data::Money::fromUnits(50000), QStringLiteral("Comptoir"));
    finances::TListePostes list(md(), QLatin1Char('T'));
    list.show();
    data::Table &postes = *list.currentTable();
    // Modifier opens the record that is current in the list, so Buvette is made current first.
    ASSERT_TRUE(postes.locate(Poste, {QStringLiteral("Buvette")}));
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditPoste &>(d);
        auto *name = w.form().get<ui::FieldLineEdit>(Poste);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Comptoir"));
        // Renaming to Comptoir would give two identical entries under one name, so the post is
        // refused.
        EXPECT_FALSE(w.post());
        EXPECT_EQ(messages.texts(),
                  QStringList{ui::withLineBreaks(
                      QStringLiteral("Impossible de renommer le poste « Buvette » en « Comptoir » :\rune "
                                     "écriture du même jour, du même libellé et du même compte existe déjà "
                                     "sous ce nom."))});
        // The refusal message is cleared so that the texts checked later hold only the messages
        // that follow.
        messages.clear();
        // The refused rename left Buvette's expense where it was.
        EXPECT_TRUE(data::Query(md().session(), QStringLiteral("Depenses"))
                        .where(Poste, QStringLiteral("Buvette"))
                        .exists());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Bar"));
        // Bar clashes with nothing, so the post succeeds and the expense follows the new name.
        EXPECT_TRUE(w.post());
        w.quitButton()->click();
    });
    list.button(Action::Modifier)->click();
    EXPECT_TRUE(
        data::Query(md().session(), QStringLiteral("Depenses")).where(Poste, QStringLiteral("Bar")).exists());

    // A used category stays; the reserved ones are opened with their name locked.
    messages.answer(ui::Button::Yes);
    list.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(),
              QStringList{ui::withLineBreaks(QStringLiteral(
                  "Impossible de supprimer ce poste car il est\rutilisée pour une recette ou une "
                  "dépense."))});
    EXPECT_EQ(messages.shown().front().kind, ui::MessageKind::Error);
    // The first record is a reserved category, which opens with its name locked.
    postes.first();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditPoste &>(d);
        EXPECT_TRUE(w.form().isLocked(Poste));
        EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("Explication"))->isVisibleTo(&w));
        w.newButton()->click(); // a new category is named freely
        EXPECT_FALSE(w.form().isLocked(Poste));
        w.navigator()->button(ui::NavButton::Cancel)->click();
        w.quitButton()->click();
    });
    list.button(Action::Modifier)->click();
    list.quitButton()->click();
}

TEST_F(CategoryWindows, ExportWritesPostesWithItsMonthsAsAmounts)
{
    {
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        postes->append();
        postes->setValue(Poste, QStringLiteral("Remboursements"));
        postes->setValue(QStringLiteral("TypeD"), true);
        // A negative forecast is set directly in the table, both for January and for the season,
        // so the export has a minus sign to keep.
        postes->setValue(QStringLiteral("PrevD1"), -400);
        postes->setValue(QStringLiteral("Montant prevu D"), -400);
        postes->post();
    }
    finances::TListePostes list(md(), QLatin1Char('T'));
    list.show();
    // The export needs no dialog; it writes Postes.xlsx under the data folder's Fichiers Excel
    // directory.
    list.button(Action::Exporter)->click();
    // Written in the test's own data folder, never in the current one.
    const test::XlsxBook book = test::readXlsx(QDir(fx.dir()).filePath("Fichiers Excel/Postes.xlsx"));
    ASSERT_EQ(book.sheetNames(), QStringList{QStringLiteral("Postes")});
    const test::XlsxSheet &s = book.sheet(QStringLiteral("Postes"));
    EXPECT_EQ(s.text("A1"), QStringLiteral("Numéro"));
    EXPECT_EQ(s.text("B1"), QStringLiteral("Nom du poste"));
    // Column H, the eighth, opens the twelve receipt months (H to S); T, the twentieth, opens the
    // twelve expense months, which end at AE, the thirty-first.
    EXPECT_EQ(s.text("H1"), QStringLiteral("Prev Rec Janvier"));
    EXPECT_EQ(s.text("AE1"), QStringLiteral("Prev Dep Décembre"));
    EXPECT_EQ(s.text("B2"), finances::FeeCategory);
    // Rows 2 and 3 hold the two reserved categories, and their forecast cells are written as
    // numbers even when empty.
    EXPECT_TRUE(s.cell("E2").isNumber());
    EXPECT_TRUE(s.cell("AE3").isNumber());
    EXPECT_EQ(s.text("B4"), QStringLiteral("Remboursements"));
    EXPECT_DOUBLE_EQ(s.cell("F4").number, -400);
    EXPECT_DOUBLE_EQ(s.cell("T4").number, -400) << "Prev Dep Janvier";
    EXPECT_EQ(book.style(s, QStringLiteral("F4")).numberFormat,
              QStringLiteral("######0.00 \"€\";-######0.00 \"€\";0.00 \"€\";"))
        << "a negative forecast keeps its minus";
    // Three categories fill rows 2 to 4 under the title row, so nothing is written in row 5.
    EXPECT_FALSE(s.has("A5"));
    list.quitButton()->click();
}

} // namespace
