/*
 * Tests the finances balance window against a small ledger built by the fixture. The window turns
 * category totals into a balance table, a verdict label and a coloured grid, and it also offers
 * two printouts, a workbook export and a pair of pie charts. Each test builds the window, calls
 * prepare() before reading anything from it, and closes it through the quit button. Every expected
 * figure follows from the amounts posted in the fixture constructor, and any dialog raised along
 * the way is answered by the scripted messages and modals members.
 */
#include "finances/ui/BalanceWindows.h"

#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/ReservedWords.h"
#include "outputs/report/Report.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDir>
#include <QLabel>
#include <QPieSeries>

#include <gtest/gtest.h>

using namespace corvane;
using finances::EntryKind;
using Action = ui::ListWindow::Action;

namespace {

// The club of the small ledger: Cotisations forecast 1 000 in receipts and
// Matériel 400 in expenses; 200 of fees, a transfer of 500 both ways, an
// opening balance of 1 000, 350 of equipment.
class BalanceWindows : public ::testing::Test {
protected:
    // Sets the owner and season that the window title and reports print, then edits the first
    // existing category's receipts forecast and appends an expense category with a forecast of 400
    // before posting the entries.
    BalanceWindows()
    {
        data::parametres().proprietaire = QStringLiteral("BC Test");
        data::parametres().saison = QStringLiteral("2026-2027");
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        postes->first();
        postes->edit();
        postes->setValue(QStringLiteral("Montant Prevu R"), 1000.0);
        postes->post();
        postes->append();
        postes->setValue(QStringLiteral("Poste"), QStringLiteral("Matériel"));
        postes->setValue(QStringLiteral("TypeD"), true);
        postes->setValue(QStringLiteral("Montant prevu D"), 400.0);
        postes->post();
        // Each helper call posts one entry with the same label, so entries differ only in kind,
        // category and amount.
        const auto post = [this](EntryKind kind, const QString &poste, double amount) {
            test::postTestEntry(md(), kind, QStringLiteral("e"), data::Money::fromDouble(amount), poste);
        };
        post(EntryKind::Receipt, finances::FeeCategory, 200);
        post(EntryKind::Receipt, finances::InternalTransferCategory, 500);
        post(EntryKind::Receipt, finances::OpeningBalanceCategory, 1000);
        post(EntryKind::Expense, QStringLiteral("Matériel"), 350);
        post(EntryKind::Expense, finances::InternalTransferCategory, 500);
    }
    data::ModuleData &md() { return fx.md(); }
    // Finds a balance row by its Designation text with a linear scan and returns -1 when no row
    // matches, so callers must check the result before indexing the grid.
    int rowOf(const data::Table &t, const QString &designation)
    {
        const int i = t.definition().fieldIndex(QStringLiteral("Designation"));
        for (int r = 0; r < t.recordCount(); ++r)
            if (t.valueAt(r, i).toString() == designation)
                return r;
        return -1;
    }

    // The fresh data comes first so that it is built before the message and modal scripts that the
    // windows use.
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

TEST_F(BalanceWindows, OpensOnTheComputedBalanceAndEmptiesItOnLeaving)
{
    {
        finances::TBilanform w(md(), QLatin1Char('T'));
        w.prepare();
        EXPECT_EQ(w.windowTitle(), "Bilan de la section BC Test Saison: 2026-2027");
        data::Table &t = *w.currentTable();
        // Two rows come from the Cotisations and Matériel categories; the other seven are fixed
        // lines that the window adds after them.
        ASSERT_EQ(t.recordCount(), 2 + 7); // Cotisations, Matériel and the fixed rows
        // The result line is the fifth fixed row, so its index is the two category rows plus four.
        EXPECT_EQ(w.resultRow(), 2 + 4);

        QLabel *verdict = w.bandLabel(QStringLiteral("BilanTxt"));
        ASSERT_NE(verdict, nullptr);
        // The expected -150 is the 200 of fees less the 350 of equipment, so the 500 transfer
        // posted both ways and the 1 000 opening balance leave the result unchanged.
        EXPECT_EQ(verdict->text(), "Votre bilan déficitaire de -150 Euros");
        EXPECT_EQ(verdict->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(verdict->font().bold());

        // The result row green, the forecasts grey, the other rows alternate.
        const ui::TableModel *m = w.currentGrid()->tableModel();
        const int result = rowOf(t, finances::ResultLine);
        ASSERT_GE(result, 0);
        t.first(); // the selected row is another one
        // With the selection moved to row 0, the result row and row 1 are not selected and show
        // their own colours instead of the selection's red.
        EXPECT_EQ(m->data(m->index(result, 1), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
        EXPECT_EQ(m->data(m->index(1, 3), Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
        EXPECT_EQ(m->data(m->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(225, 255, 244));
        // On the selected row the actual amounts are red.
        EXPECT_EQ(m->data(m->index(0, 2), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        // Amounts are shown with the French decimal comma and a non-breaking space before the euro
        // sign.
        EXPECT_EQ(m->data(m->index(result, 2)).toString(), "-150,00\u00a0€");

        // Nothing to add, change, delete or search in a balance.
        for (Action a : {Action::Ajouter, Action::Modifier, Action::Supprimer, Action::Chercher})
            EXPECT_TRUE(w.button(a)->isHidden());
        // Closing through the quit button, inside this block, is what triggers the clean-up
        // checked just after the window is destroyed.
        w.quitButton()->click();
    }
    // Once the window has been left, the temporary bilan table holds no rows.
    EXPECT_EQ(data::Query(fx.session(), QStringLiteral("bilan")).count(), 0);
}

TEST_F(BalanceWindows, BothPrintoutsAndTheWorkbook)
{
    finances::TBilanform w(md(), QLatin1Char('T'));
    w.prepare();
    // Each case holds one printout variant: with forecasts, the title gains "Bilan - " and two
    // forecast columns are printed along with the verdict sentence, while without forecasts the
    // page shows the owner name and four columns only.
    struct Case {
        bool forecasts;
        QString title;
        QStringList headers;
    } cases[] = {{true,
                  QStringLiteral("Bilan - BC Test"),
                  {"N° poste", "Désignations", "Dépenses", "Prév. dépenses", "Recettes", "Prév. recettes"}},
                 {false, QStringLiteral("BC Test"), {"N° poste", "Désignations", "Dépenses", "Recettes"}}};
    for (const Case &c : cases) {
        // The report is rebuilt for each case from the same prepared window, so both variants read
        // the same balance rows.
        auto report = w.makeTQbilan(c.forecasts);
        EXPECT_EQ(report->pageSetup().orientation, QPageLayout::Portrait);
        const auto doc = report->layout();
        ASSERT_EQ(doc.pageCount(), 1);
        const auto &page = doc.pages.front();
        EXPECT_TRUE(page.contains(c.title));
        EXPECT_EQ(page.contains(QStringLiteral("Votre bilan déficitaire de -150 Euros")), c.forecasts);
        EXPECT_EQ(page.texts(core::report::BandKind::ColumnHeader), c.headers);
        // The result row bold on grey, the others plain.
        for (const auto &item : page.items) {
            if (item.band != core::report::BandKind::Detail ||
                item.kind != core::report::PageItem::Kind::Text)
                continue;
            // Only the detail texts of the result and totals lines are checked: the result line is
            // bold on grey, and the totals line is neither bold nor filled.
            const bool result = item.text == finances::ResultLine;
            if (result || item.text == finances::TotalsLine) {
                EXPECT_EQ(item.style->font.bold(), result) << item.text.toStdString();
                EXPECT_EQ(item.style->background, result ? QColor(212, 212, 212) : QColor())
                    << item.text.toStdString();
            }
        }
    }

    // The export writes to the Excel folder of the application folders under a name made from
    // today's date, so the test computes that same name before reading the file back.
    w.button(Action::Exporter)->click();
    const QString name = finances::balanceFileName(QDate::currentDate());
    const test::XlsxBook book = test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath(name));
    ASSERT_EQ(book.sheetNames(), QStringList{QStringLiteral("Bilan")});
    const test::XlsxSheet &s = book.sheet(QStringLiteral("Bilan"));
    QStringList titles;
    for (const char *c : {"A1", "B1", "C1", "D1", "E1", "F1"})
        titles << s.text(QString::fromLatin1(c));
    EXPECT_EQ(titles, (QStringList{"N° de poste", "Poste", "Recette", "Dépense", "Prévision recette",
                                   "Prévision dépense"}));
    // Row 2 Cotisations; the result row carries -150 with its minus sign kept.
    EXPECT_EQ(s.text("B2"), finances::FeeCategory);
    EXPECT_DOUBLE_EQ(s.cell("C2").number, 200);
    // A category with no amount in a column is written as the number 0, not as an empty cell.
    EXPECT_DOUBLE_EQ(s.cell("D2").number, 0); // empty amounts are 0
    EXPECT_EQ(s.text("B7"), finances::ResultLine);
    // The -150 result is written as a number in the Dépense column, and its format keeps a minus
    // section so that the sign stays visible.
    EXPECT_DOUBLE_EQ(s.cell("D7").number, -150);
    const QString format = book.style(s, QStringLiteral("D7")).numberFormat;
    EXPECT_TRUE(format.contains(QStringLiteral(";-"))) << format.toStdString();
    w.quitButton()->click();
}

TEST_F(BalanceWindows, PiesShowTheCategoriesAndTurnTogether)
{
    finances::TBilanform w(md(), QLatin1Char('T'));
    w.prepare();
    // The pie window reads the same session as the balance window, which is passed to it as its
    // parent.
    finances::TGrapheParPoste pies(md().session(), &w);
    QPieSeries *expenses = pies.series(EntryKind::Expense);
    QPieSeries *receipts = pies.series(EntryKind::Receipt);
    ASSERT_TRUE(expenses && receipts);
    ASSERT_EQ(expenses->count(), 1);
    // Matériel is the only expense category with an amount, so it holds 350 of 350, shown with one
    // decimal place and a comma.
    EXPECT_EQ(expenses->slices().at(0)->label(), QStringLiteral("Matériel 100,0 %")); // French decimals
    EXPECT_DOUBLE_EQ(expenses->slices().at(0)->value(), 350);
    // Only Cotisations forms a receipts slice; the 500 transfer and the 1 000 opening balance
    // appear as no slice at all.
    EXPECT_EQ(receipts->count(), 1); // the opening balance and transfers are no category
    // Seventy-two turns bring the angle back to 0, so each turn adds 5 degrees (72 × 5 = 360).
    for (int k = 0; k < 72; ++k)
        pies.rotate();
    EXPECT_EQ(pies.angle(), 0);
    // One more turn moves both series to 5 degrees, so the two pies share one angle and turn
    // together.
    pies.rotate();
    EXPECT_DOUBLE_EQ(receipts->pieStartAngle(), 5);
    EXPECT_DOUBLE_EQ(expenses->pieStartAngle(), 5);
    // The printed expenses page must carry the chart as an item of its own.
    const auto doc = pies.makeReport(EntryKind::Expense)->layout();
    bool chart = false;
    for (const auto &item : doc.pages.front().items)
        chart = chart || item.kind == core::report::PageItem::Kind::Chart;
    EXPECT_TRUE(chart);
    w.quitButton()->click();
}

} // namespace
