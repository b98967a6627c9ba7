/*
 * Tests the pointing and reconciliation tabs of the ledger window for a bank account. The fixture
 * loads the parameters into the module and posts a pointed opening balance of 1000, receipts of
 * 100 and 50 on bank slip 12, and a 30 expense carrying piece 12 but not on the slip; it then
 * saves slip 12 itself. The tests point rows by click, space bar and whole slip, check that the
 * 'V' right points nothing, then compute, print and recompute a statement. The last test also
 * checks the statement again after the data is reopened.
 */
#include "finances/ui/PointingTabs.h"

#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "finances/Pointing.h"
#include "finances/ReservedWords.h"
#include "finances/ui/LedgerWindows.h"
#include "outputs/report/PrintSink.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using finances::EntryKind;
using Action = ui::ListWindow::Action;

namespace {

const QString Bank = QStringLiteral("Compte courant");
const QString Cash = QStringLiteral("CAISSE");

class PointingTabs : public ::testing::Test {
protected:
    PointingTabs()
        : saved_(data::parametres())
    {
        // Parameters are loaded into the module first, so the changes below land on
        // md().parametres() and are not overwritten.
        data::chargeParametres(md());
        data::Parametres &p = md().parametres();
        // Bank at slot 1, cash at slot 2 and named as the only cash box.
        p.compte = {QString(), Bank, Cash, QString(), QString(), QString()};
        p.premiereCaisse = Cash;
        p.secondeCaisse.clear();
        p.previsualisation = false;
        p.nombre = 1;
        // Every entry is dated on or before the statement date of 31/10/2024 used later.
        opening_ = post(EntryKind::Receipt, QStringLiteral("Solde"), 1000, true, QDate(2024, 7, 1));
        sponsor_ =
            post(EntryKind::Receipt, QStringLiteral("Sponsor"), 100, false, QDate(2024, 10, 2), "12", true);
        tournoi_ =
            post(EntryKind::Receipt, QStringLiteral("Tournoi"), 50, false, QDate(2024, 10, 3), "12", true);
        volants_ = post(EntryKind::Expense, QStringLiteral("Volants"), 30, false, QDate(2024, 10, 4), "12");
        // Saving slip 12 in BBanque lets the slip choice offer "12".
        data::Record slip(md().session().definition(QStringLiteral("BBanque")));
        slip.setValue(QStringLiteral("Numero"), 12);
        data::saveRecord(md().session(), slip);
    }
    // Restores the global parameters copied before construction.
    ~PointingTabs() override { data::parametres() = saved_; }
    data::ModuleData &md() { return fx.md(); }
    finances::Entry post(EntryKind kind, const QString &libelle, qint64 euros, bool pointed,
                         const QDate &date, const QString &piece = {}, bool onSlip = false)
    {
        finances::Entry e;
        e.kind = kind;
        e.date = date;
        e.poste = QStringLiteral("Divers");
        e.libelle = libelle;
        e.compte = Bank;
        // Money counts 10000 units per euro: 1150 euros is 11500000 units, as passed to
        // computeStatement below.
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
        // The entry is fetched again by kind and number, so the mark read is the stored one,
        // including marks set through the window.
        return finances::entryByNumber(md(), e.kind, e.num)->rapprochement;
    }
    // Clicks the cell of the row showing `libelle` on the pointing tab.
    void clickRow(finances::TListeCompta &w, const QString &libelle)
    {
        ui::DataGrid *grid = w.grid(w.pointing()->tab());
        data::Table *rows = grid->table();
        // locate moves the current record; recNo counts from 1 and model rows from 0, hence the
        // minus one, and column 2 is the cell clicked.
        ASSERT_TRUE(rows->locate(QStringLiteral("Libelle"), {libelle}));
        const QModelIndex cell = grid->model()->index(rows->recNo() - 1, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }

    data::Parametres saved_;
    test::FreshData fx;
    finances::Entry opening_, sponsor_, tournoi_, volants_;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

TEST_F(PointingTabs, RowsArePointedByClickSpaceBarAndWholeSlip)
{
    finances::TListeCompta w(md(), QLatin1Char('T'));
    w.prepare();
    w.show();
    w.setCurrentTab(w.pointing()->tab());
    finances::PointingTab &p = *w.pointing();
    // Adding is hidden on the pointing tab and shows again on tab 0 at the end.
    EXPECT_FALSE(w.button(Action::Ajouter)->isVisible());
    EXPECT_EQ(w.countLabel(p.tab())->text(),
              QStringLiteral("3 écritures")); // the pointed opening is left out
    // Index 0 is the empty choice and slip 12 follows it.
    EXPECT_EQ(p.slips()->findText(QStringLiteral("12")), 1);
    // Pointing a slip stays disabled until a slip is chosen.
    EXPECT_FALSE(p.pointSlip()->isEnabled());

    // A click points the row; the space bar then toggles the current row back to unpointed.
    clickRow(w, QStringLiteral("Volants"));
    EXPECT_EQ(markOf(volants_), finances::ReconciledMark);
    QTest::keyClick(w.grid(p.tab()), Qt::Key_Space); // the same row, unpointed
    EXPECT_TRUE(markOf(volants_).isEmpty());

    // The slip points its two receipts, not the expense carrying its number.
    p.slips()->setCurrentIndex(p.slips()->findText(QStringLiteral("12")));
    ASSERT_TRUE(p.pointSlip()->isEnabled());
    p.pointSlip()->click();
    EXPECT_EQ(markOf(sponsor_), finances::ReconciledMark);
    EXPECT_EQ(markOf(tournoi_), finances::ReconciledMark);
    EXPECT_TRUE(markOf(volants_).isEmpty());
    // A fully pointed slip leaves the choice list.
    EXPECT_EQ(p.slips()->count(), 1); // only the empty choice is left

    // Unticking the box shows the pointed entries too.
    p.onlyUnpointed()->click();
    // With the box unticked, the pointed opening is listed again: 4 entries.
    EXPECT_EQ(w.countLabel(p.tab())->text(), QStringLiteral("4 écritures"));
    w.setCurrentTab(0);
    EXPECT_TRUE(w.button(Action::Ajouter)->isVisible());
}

TEST_F(PointingTabs, UnderTheViewOnlyRightNothingIsPointed)
{
    finances::TListeCompta w(md(), QLatin1Char('V'));
    w.prepare();
    w.show();
    w.setCurrentTab(w.pointing()->tab());
    clickRow(w, QStringLiteral("Volants"));
    QTest::keyClick(w.grid(w.pointing()->tab()), Qt::Key_Space);
    // Pointing stays disabled while correcting remains available.
    EXPECT_FALSE(w.pointing()->pointer()->isEnabled());
    EXPECT_TRUE(w.pointing()->corriger()->isEnabled());
    EXPECT_TRUE(markOf(volants_).isEmpty());
}

TEST_F(PointingTabs, TheStatementIsComputedPrintedClearedByAChangeAndRightAfterARestart)
{
    // Sponsor and tournoi are pointed through updateEntry, giving pointed entries of 1000 + 100 +
    // 50 = 1150.
    for (finances::Entry *e : {&sponsor_, &tournoi_}) {
        finances::Entry changed = *finances::entryByNumber(md(), EntryKind::Receipt, e->num);
        changed.rapprochement = finances::ReconciledMark;
        finances::updateEntry(md(), changed);
    }
    // Dated after 31/10/2024, so these 500 stay out of every figure below.
    post(EntryKind::Receipt, QStringLiteral("Après"), 500, false, QDate(2024, 11, 1));
    {
        finances::TListeCompta w(md(), QLatin1Char('T'));
        w.prepare();
        w.show();
        w.setCurrentTab(w.reconciliation()->tab());
        finances::ReconciliationTab &r = *w.reconciliation();
        // Computing and printing stay disabled until both the date and the balance are typed.
        EXPECT_FALSE(r.calculer()->isEnabled());
        EXPECT_FALSE(w.button(Action::Imprimer)->isEnabled());
        r.date()->setFocus();
        QTest::keyClicks(r.date(), QStringLiteral("31102024"));
        QTest::keyClicks(r.solde(), QStringLiteral("1150"));
        ASSERT_TRUE(r.calculer()->isEnabled());
        r.calculer()->click();
        // Volants is the only unpointed entry up to 31/10, giving -30. The theoretical balance is
        // 1000 + 100 + 50 - 30 = 1120, and the real one is 1150 - 30 = 1120, so the statement is
        // correct.
        EXPECT_EQ(r.label(QStringLiteral("TotalNonRaprocheTXT"))->text(),
                  QStringLiteral("Total des écritures non pointées: -30,00\u00a0€"));
        EXPECT_EQ(r.label(QStringLiteral("SoldeTheoTXT"))->text(), QStringLiteral("1\u00a0120,00\u00a0€"));
        EXPECT_EQ(r.label(QStringLiteral("SoldeReelTXT"))->text(), QStringLiteral("1\u00a0120,00\u00a0€"));
        EXPECT_EQ(r.label(QStringLiteral("PhraseFinaleTXT"))->text(),
                  QStringLiteral("L'état de rapprochement bancaire est correct"));
        EXPECT_EQ(r.label(QStringLiteral("ListeNonRapprocheTXT"))->text(),
                  QStringLiteral("Liste des écritures non pointées dans le logiciel au 31/10/2024"));
        EXPECT_EQ(w.countLabel(r.tab())->text(), QStringLiteral("1 écriture"));

        // RecordedPrints is created before the click so it captures the one print job.
        core::report::RecordedPrints prints;
        ASSERT_TRUE(w.button(Action::Imprimer)->isEnabled());
        w.button(Action::Imprimer)->click();
        ASSERT_EQ(prints.jobs(), 1);
        const QStringList texts = prints.documents()[0].pages.at(0).texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Volants")));
        EXPECT_TRUE(texts.contains(QStringLiteral("L'état de rapprochement bancaire est correct")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Compte: ") + Bank));

        // Another balance: nothing computed until "Calculer l'état".
        QTest::keyClick(r.solde(), Qt::Key_Backspace);
        EXPECT_FALSE(w.button(Action::Imprimer)->isEnabled());
        EXPECT_TRUE(r.label(QStringLiteral("PhraseFinaleTXT"))->text().isEmpty());
        QTest::keyClicks(r.solde(), QStringLiteral("0"));
        r.calculer()->click();
        EXPECT_EQ(r.label(QStringLiteral("SoldeFinalTXT"))->text(), QStringLiteral("0,00\u00a0€"));
        r.solde()->clear();
        // 1100 gives a real balance of 1100 - 30 = 1070, 50 below the theoretical 1120, so the
        // statement is incorrect.
        QTest::keyClicks(r.solde(), QStringLiteral("1100"));
        r.calculer()->click();
        EXPECT_EQ(r.label(QStringLiteral("SoldeFinalTXT"))->text(), QStringLiteral("50,00\u00a0€"));
        EXPECT_EQ(r.label(QStringLiteral("PhraseFinaleTXT"))->text(),
                  QStringLiteral("L'état de rapprochement bancaire est incorrect"));

        // A date that does not exist is refused when computing.
        r.date()->clear();
        // 31 February 2024 does not exist, and computing refuses it with a message.
        QTest::keyClicks(r.date(), QStringLiteral("31022024"));
        r.calculer()->click();
        EXPECT_EQ(messages.texts().value(0), QStringLiteral("Vous devez mettre une date valide"));
        w.quitButton()->click();
    }
    // Quitting leaves finances::WorkTable empty.
    EXPECT_EQ(data::Query(md().session(), finances::WorkTable).count(), 0);
    // After reopening and reloading the parameters, the stored marks alone give the same real
    // balance of 1120 for a statement of 1150.
    fx.reopen();
    data::chargeParametres(md());
    const auto again =
        finances::computeStatement(md(), Bank, QDate(2024, 10, 31), data::Money::fromUnits(11500000));
    EXPECT_TRUE(again.correct());
    EXPECT_EQ(again.real, data::Money::fromUnits(11200000));
}

} // namespace
