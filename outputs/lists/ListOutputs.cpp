/*
 * Builds the print and export actions of a list window. Each factory returns a lambda that, when
 * run on a window, works on its current tab (or on every described tab) as it is at that moment.
 * Printing goes through makeTabReport, which reads the tab's described page set-up and result
 * styles, builds the table report and installs applyPrintedStyles. That hook restyles the detail
 * band for each record before it is laid out. Exports announce the write on the status line, then
 * replace the message with the export's closing text, or clear it on failure.
 */
#include "outputs/lists/ListOutputs.h"

#include "data/ModuleData.h"
#include "data/Table.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/Report.h"
#include "outputs/report/TableReport.h"
#include "outputs/workbook/ExportTable.h"
#include "outputs/workbook/WorkbookExport.h"
#include "ui/ListWindow.h"
#include "ui/TRenseignement.h"

#include <QTabBar>

namespace corvane::core {

namespace {

// An explicit title wins. Otherwise the current tab's caption is used, and when that caption is
// empty, the window's own title.
QString tabTitle(const ui::ListWindow &w, const QString &title)
{
    if (!title.isEmpty())
        return title;
    const QString tab = w.tabBar()->tabText(w.currentTab());
    return tab.isEmpty() ? w.windowTitle() : tab;
}

// "Ecriture du fichier Compta.xlsx en cours, veuillez patienter ..." while
// the workbook is written; the end's text replaces it.
void announceWriting(ui::ListWindow &w, const QString &fileName)
{
    w.statusLine()->showMessage(
        QStringLiteral("Ecriture du fichier %1 en cours, veuillez patienter ...").arg(fileName));
    // repaint() draws the message now rather than at the next event-loop pass, which the long
    // write that follows would hold back.
    w.statusLine()->repaint();
}

} // namespace

std::unique_ptr<report::Report> makeTabReport(ui::ListWindow &w, const QString &title,
                                              const QString &subtitle)
{
    const int tab = w.currentTab();
    data::Table &t = *w.currentTable();
    // A tab index that is negative or past the last described tab leaves `setup` unset and the
    // styles empty, so the report takes makeTableReport's defaults.
    const bool described = tab >= 0 && tab < w.description().tabs.size();
    std::optional<report::PageSetup> setup;
    ui::ResultStyles styles;
    if (described) {
        const ui::PrintSetup &ps = w.description().tabs.at(tab).printSetup;
        // Fitted leaves `setup` empty so that makeTableReport chooses. The two other orientations
        // start from the standard set-up and may narrow its side margins to 8 mm.
        if (ps.orientation != ui::PrintSetup::Orientation::Fitted) {
            setup = ps.orientation == ui::PrintSetup::Orientation::Landscape ? report::PageSetup::landscape()
                                                                             : report::PageSetup::portrait();
            if (ps.narrow)
                setup->narrow();
        }
        styles = w.description().tabs.at(tab).result.styles;
    }
    auto report = report::makeTableReport(t, w.printColumns(tab), title, subtitle, setup);
    // The per-record hook is installed only when the styles can colour something; otherwise the
    // detail band keeps its fixed styles.
    if (styles.any())
        applyPrintedStyles(*report, t, styles);
    return report;
}

void applyPrintedStyles(report::Report &report, data::Table &table, const ui::ResultStyles &styles)
{
    // Each field of the detail band takes its cell's style, record by record.
    report::Band &detail = report.detail();
    // The band's original styles are captured once. They are the base that each record's style is
    // copied from, and they are restored when a record's cell has no style. Without them, a colour
    // set for one record would stick to the records after it.
    std::vector<std::shared_ptr<const report::TextStyle>> plain;
    for (const report::Item &i : detail.items())
        plain.push_back(i.style);
    report.setBeforeRecord([&detail, &table, styles, plain] {
        // recNo() counts from 1, while the styles' rows count from 0.
        const int row = table.recNo() - 1;
        for (std::size_t k = 0; k < detail.items().size(); ++k) {
            report::Item &item = detail.items()[k];
            // Labels, lines, other non-field items and fields without a style are left as they
            // are.
            if (item.kind != report::Item::Kind::Field || !plain[k])
                continue;
            const ui::CellStyle cell = styles.cell(table, row, item.field, false, true);
            if (!cell.background.isValid() && !cell.foreground.isValid() && !cell.bold) {
                item.style = plain[k];
                continue;
            }
            // A fresh copy is made for each styled cell, because the plain style is shared by
            // every record and must stay unchanged.
            auto style = std::make_shared<report::TextStyle>(*plain[k]);
            if (cell.background.isValid())
                style->background = cell.background;
            if (cell.foreground.isValid())
                style->color = cell.foreground;
            // Bold is set either way, so a cell that is not bold clears any bold inherited from
            // the plain style.
            style->bold(cell.bold);
            item.style = style;
        }
    });
}

std::function<void(ui::ListWindow &)> printTab(const QString &title,
                                               std::function<QString(ui::ListWindow &)> subtitle)
{
    return [title, subtitle](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // The report walks the table from its first record. The bookmark puts the table back on
        // the record that was current before printing.
        const data::Table::Bookmark back = t.bookmark();
        // The subtitle callback runs here, at each print, so its text reflects the records as they
        // are now.
        auto report = makeTabReport(w, tabTitle(w, title), subtitle ? subtitle(w) : QString());
        report::printReport(*report, w.modules().parametres(), &w);
        t.gotoBookmark(back);
    };
}

std::function<void(ui::ListWindow &)> exportTab(const QString &fileName, const QString &title)
{
    return [fileName, title](ui::ListWindow &w) {
        const QString name = tabTitle(w, title);
        announceWriting(w, fileName);
        QString done;
        // On success `done` receives the closing text, shown for DoneTextDuration. A failure
        // clears the announcement instead.
        if (workbook::exportTable(*w.currentTable(), w.exportColumns(w.currentTab()), fileName, name, name,
                                  &w, &done))
            w.statusLine()->showMessage(done, workbook::WorkbookExport::DoneTextDuration);
        else
            w.statusLine()->clearMessage();
    };
}

std::function<void(ui::ListWindow &)> exportTabs(const QString &fileName, const QString &centreHeader,
                                                 const workbook::SheetStyle &style)
{
    return [fileName, centreHeader, style](ui::ListWindow &w) {
        QList<workbook::TableSheet> sheets;
        for (int k = 0; k < w.description().tabs.size(); ++k)
            sheets.append({w.table(k), w.exportColumns(k), w.tabBar()->tabText(k).trimmed(), style});
        announceWriting(w, fileName);
        QString done;
        if (workbook::exportTables(sheets, fileName, centreHeader, &w, &done))
            w.statusLine()->showMessage(done, workbook::WorkbookExport::DoneTextDuration);
        else
            w.statusLine()->clearMessage();
    };
}

} // namespace corvane::core
