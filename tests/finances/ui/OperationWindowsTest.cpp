/*
 * Tests three balance windows over four posted entries: balances per account, totals per category
 * with the list of one category's operations, and the balance of one activity with its spreadsheet
 * export. Each test builds a window with the 'T' right and calls prepare() before reading its
 * table, labels or title. Each test closes its window through the quit button. Two tests then
 * check that closing emptied the Bilcompte work table or lifted the filter on Recettes.
 */
#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"
#include "finances/ui/AccountWindows.h"
#include "finances/ui/ActivityWindows.h"
#include "finances/ui/CategoryTotalsWindows.h"
#include "outputs/report/Report.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

using namespace corvane;
using finances::EntryKind;
using Action = ui::ListWindow::Action;

namespace {

// Two accounts, an activity whose name a file cannot hold, categories
// spelt two ways.
class OperationWindows : public ::testing::Test {
protected:
    OperationWindows()
    {
        // Slot 0 stays empty, so Banque and Caisse sit at index 1 and 2. Index 1 of numeroCompte
        // and banqueCompte gives Banque the number and bank name shown in its title.
        data::parametres().compte = {QString(), "Banque", "Caisse", QString(), QString(), QString()};
        data::parametres().numeroCompte[1] = "42";
        data::parametres().banqueCompte[1] = "La Banque";
        data::OpenedTable act(md().table(QStringLiteral("Activites")));
        act->append();
        act->setValue("Activite", Activity);
        act->post();
        // Banque gets receipts of 100 and 50 and an expense of 170, and only the 100 is
        // reconciled. All receipts add up to 100 + 50 + 20 = 170, matching the one expense. The
        // two spellings of Matériel merge in the category totals but not in the list of one
        // category.
        post(EntryKind::Receipt, "Banque", 100, "Matériel", Activity, true);
        post(EntryKind::Receipt, "Banque", 50, "MATÉRIEL");
        post(EntryKind::Expense, "Banque", 170, "Salle", Activity);
        post(EntryKind::Receipt, "Caisse", 20, "Buvette");
    }
    void post(EntryKind kind, const QString &account, double amount, const QString &poste,
              const QString &activity = {}, bool reconciled = false)
    {
        finances::Entry e;
        e.kind = kind;
        e.date = QDate(2026, 10, 1);
        e.poste = poste;
        // The counter gives each entry a distinct libelle, from "op 1" to "op 4".
        e.libelle = QStringLiteral("op %1").arg(++count_);
        e.compte = account;
        e.amount = data::Money::fromDouble(amount);
        e.nomDuPayeur = QStringLiteral("DUPONT");
        e.activite = activity;
        e.rapprochement = reconciled ? finances::ReconciledMark : QString();
        finances::postEntry(md(), e);
    }
    data::ModuleData &md() { return fx.md(); }
    QString label(ui::ListWindow &w, const char *name)
    {
        return w.bandLabel(QString::fromUtf8(name))->text();
    }

    // The slash cannot stay in a file name; the export test expects it as "_" in both the file
    // name and the sheet name.
    const QString Activity = QStringLiteral("Tournoi 1/2");
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    int count_ = 0;
};

TEST_F(OperationWindows, OneAccountAndAnother)
{
    {
        finances::TBilCompteForm w(md(), QLatin1Char('T'));
        w.prepare();
        // One choice for each non-empty account slot; Banque, the first, is selected after
        // prepare().
        EXPECT_EQ(w.accountChoice()->count(), 2);
        EXPECT_EQ(w.windowTitle(), "Bilan du compte:  Banque  N° 42  (La Banque)");
        EXPECT_EQ(w.currentTable()->recordCount(), 3);
        EXPECT_EQ(label(w, "LabelCredit"), "En Crédit: 150,00\u00a0€");
        // 150 in credit minus 170 in debit gives -20, and a negative balance is drawn in pure red.
        EXPECT_EQ(label(w, "DifferenceTXT"), "Solde: -20,00\u00a0€");
        EXPECT_EQ(w.bandLabel("DifferenceTXT")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Only reconciled entries count in this balance, which leaves the 100 receipt.
        EXPECT_EQ(label(w, "DifferenceTXTRap"), "Solde: 100,00\u00a0€");
        // Index 1 selects Caisse, whose only entry is the 20 receipt, so its debit is zero.
        w.accountChoice()->setCurrentIndex(1);
        EXPECT_EQ(w.currentTable()->recordCount(), 1);
        EXPECT_EQ(label(w, "LabelDebit"), "Opérations en Débit: 0,00\u00a0€");
        EXPECT_TRUE(w.windowTitle().startsWith("Bilan du compte: Caisse"));
        const auto doc = w.makeTQbilcompte()->layout();
        EXPECT_TRUE(doc.pages.front().contains(w.windowTitle()));
        w.quitButton()->click();
    }
    // Closing the window leaves the work table behind the balance empty.
    EXPECT_EQ(data::Query(fx.session(), QStringLiteral("Bilcompte")).count(), 0);
}

TEST_F(OperationWindows, TotalsByCategoryAndTheOperationsOfOne)
{
    finances::TBilPosteForm w(md(), QLatin1Char('T'));
    w.prepare();
    data::Table &t = *w.currentTable();
    ASSERT_EQ(t.recordCount(), 3); // Buvette, Matériel (both spellings), Salle
    // 170 of receipts against 170 of expenses gives 0.
    EXPECT_EQ(label(w, "DifferenceTXT"), "Différence globale: 0,00\u00a0€");
    // Rows run in alphabetical order and recNo counts from 1, so record 2 is Matériel, holding 100
    // + 50 from both spellings.
    t.setRecNo(2);
    EXPECT_EQ(t.asString("Poste"), "Matériel");
    EXPECT_EQ(t.asMoney("Recette"), data::Money::fromDouble(150));

    // The operations of the exact spelling only, and their printed total.
    finances::TListeBilPoste ops(md(), QStringLiteral("Matériel"), &w);
    ops.prepare();
    // Only the 100 receipt is spelt exactly "Matériel"; the 50 on "MATÉRIEL" is left out, as the
    // printed total of 100 confirms.
    EXPECT_EQ(ops.currentTable()->recordCount(), 1);
    EXPECT_EQ(ops.windowTitle(), "Liste des opérations comptables pour le poste \"Matériel\"");
    // The list is read-only, so adding is hidden.
    EXPECT_TRUE(ops.button(Action::Ajouter)->isHidden());
    const auto doc = ops.makeReport()->layout();
    EXPECT_TRUE(doc.pages.front().contains("Montant total des recettes: 100,00\u00a0€"));
    EXPECT_TRUE(doc.pages.front().contains("Liste des recettes pour le poste Matériel"));
    ops.quitButton()->click();
    // Quitting the list lifts the filter it placed on Recettes.
    EXPECT_FALSE(md().table(QStringLiteral("Recettes"))->filtered());
    w.quitButton()->click();
}

TEST_F(OperationWindows, AnActivityOnceChosenAndItsWorkbook)
{
    finances::TBilActiviteForm w(md(), QLatin1Char('T'));
    w.prepare();
    EXPECT_EQ(w.currentTable()->recordCount(), 0); // nothing chosen yet
    w.activityChoice()->setCurrentIndex(0);
    // The 100 receipt and the 170 expense carry the activity: 100 - 170 = -70.
    EXPECT_EQ(w.currentTable()->recordCount(), 2);
    EXPECT_EQ(label(w, "DifferenceTXT"), "Bilan total de l'activité: -70,00\u00a0€");
    EXPECT_EQ(w.windowTitle(), "Bilan de l'activité: Tournoi 1/2");

    // The workbook is written to the fichiersExcel folder, with the slash of the activity name
    // turned into "_".
    w.button(Action::Exporter)->click();
    const test::XlsxBook book =
        test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath("Bilan activité Tournoi 1_2.xlsx"));
    ASSERT_EQ(book.sheetNames(), QStringList{"Tournoi 1_2"});
    const test::XlsxSheet &s = book.sheet("Tournoi 1_2");
    EXPECT_EQ(s.text("D1"), "Débit");
    // Row 2 holds the receipt with its amount under E, row 3 the expense under D, headed "Débit";
    // column A holds the date.
    EXPECT_DOUBLE_EQ(s.cell("E2").number, 100);
    EXPECT_DOUBLE_EQ(s.cell("D3").number, 170);
    EXPECT_EQ(test::XlsxBook::date(s.cell("A2")), QDate(2026, 10, 1));
    w.quitButton()->click();
}

} // namespace
