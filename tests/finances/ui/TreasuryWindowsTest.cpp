/*
 * Checks the treasury plan window on a single expense category with a forecast of 300 in month
 * index 8. The window builds a 12-row plan table whose cumul line is its last row. It colours
 * negative cumulated forecasts red and shades that row grey. It prints the plan in landscape with
 * the owner's name in the title, and exports it to a sheet named Budget. Once the window goes out
 * of scope, the Budget table has no records.
 */
#include "finances/ui/TreasuryWindows.h"

#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Categories.h"
#include "outputs/report/Report.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;

namespace {

TEST(TreasuryWindows, ShowsPrintsAndExportsThePlan)
{
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    // The owner name is expected in the printed title.
    data::parametres().proprietaire = QStringLiteral("BC Test");
    // Emptying Postes leaves this category as the only line in the plan.
    fx.session().emptyTable(QStringLiteral("Postes"));
    data::Record r(fx.session().definition(QStringLiteral("Postes")));
    r.setValue("Poste", "Salle");
    r.setValue("TypeD", true);
    // A forecast expense of 300 in month 8; the export shows it as a cumulated -300 in the August
    // column.
    r.setValue(finances::forecastMonthField(finances::EntryKind::Expense, 8), 300.0);
    data::saveRecord(fx.session(), r);
    {
        finances::TBudget w(fx.md(), QLatin1Char('T'));
        w.prepare();
        data::Table &t = *w.currentTable();
        ASSERT_EQ(t.recordCount(), 12);
        // cumulLine 12 is model row 11 when counted from zero, and sheet row 13 below the header
        // row of the export.
        EXPECT_EQ(w.plan().cumulLine, 12);
        // The cumulated forecast of August is negative: red; July's zero is not.
        const ui::TableModel *m = w.currentGrid()->tableModel();
        t.first();
        // Column 4 holds the August cumul of -300, drawn in red.
        EXPECT_EQ(m->data(m->index(11, 4), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        // Column 3 holds July, which is still zero and so is not red.
        EXPECT_NE(m->data(m->index(11, 3), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_EQ(m->data(m->index(11, 1), Qt::BackgroundRole).value<QColor>(), QColor(212, 212, 212));

        auto report = w.makeTQbudget();
        EXPECT_EQ(report->pageSetup().orientation, QPageLayout::Landscape);
        const auto doc = report->layout();
        const auto &page = doc.pages.front();
        EXPECT_TRUE(page.contains(QStringLiteral("Plan de trésorerie - BC Test")));
        // Only the detail-band texts of the cumul and monthly balance lines are checked.
        for (const auto &item : page.items)
            if (item.band == core::report::BandKind::Detail &&
                item.kind == core::report::PageItem::Kind::Text &&
                (item.text == finances::CumulLine || item.text == finances::MonthlyBalanceLine)) {
                // The cumul label is bold and the monthly balance label is not; both have the grey
                // background.
                EXPECT_EQ(item.style->font.bold(), item.text == finances::CumulLine);
                EXPECT_EQ(item.style->background, QColor(212, 212, 212));
            }

        w.button(Action::Exporter)->click();
        const test::XlsxBook book =
            test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath("Plan de trésorerie.xlsx"));
        ASSERT_EQ(book.sheetNames(), QStringList{QStringLiteral("Budget")});
        const test::XlsxSheet &s = book.sheet(QStringLiteral("Budget"));
        EXPECT_EQ(s.text("A1"), "N° de poste");
        EXPECT_EQ(s.text("D1"), "Août");
        EXPECT_EQ(s.text("B13"), finances::CumulLine);
        // The single 300 expense makes the cumul -300.
        EXPECT_DOUBLE_EQ(s.cell("D13").number, -300);
        // A month with no forecast exports as 0, not as an empty cell.
        EXPECT_DOUBLE_EQ(s.cell("C2").number, 0);
        w.quitButton()->click();
    }
    // After the window's scope ends, the Budget table is left empty.
    EXPECT_EQ(data::Query(fx.session(), QStringLiteral("Budget")).count(), 0);
}

} // namespace
