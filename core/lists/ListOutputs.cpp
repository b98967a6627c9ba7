/*
 * Builds list-window actions as closures that capture their settings: printTab prints the current
 * tab, exportTab writes it to a workbook, and exportTabs writes every tab as its own sheet. Titles
 * fall back from the given title to the tab's text, then to the window title. Both exports first
 * announce the write on the status line. Afterwards they show the export's completion text, or
 * clear the line when the export returns false.
 */
#include "core/lists/ListOutputs.h"

#include "core/report/PrintStep.h"
#include "core/report/TableReport.h"
#include "core/workbook/ExportTable.h"
#include "core/workbook/WorkbookExport.h"
#include "ui/ListWindow.h"
#include "ui/TRenseignement.h"

#include <QTabBar>

namespace corvane::core {

namespace {

// Example: with an empty title and the current tab labelled "Adhérents", the result is
// "Adhérents". If that tab label is also empty, the window title is used.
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
    // Repainting now lets the message appear before the export runs in this same call.
    w.statusLine()->repaint();
}

} // namespace

std::function<void(ui::ListWindow &)> printTab(const QString &title,
                                               std::function<QString(ui::ListWindow &)> subtitle)
{
    return [title, subtitle](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // The current record is remembered because the report goes through the table. gotoBookmark
        // puts the user back on the record they had selected.
        const data::Table::Bookmark back = t.bookmark();
        auto report = report::makeTableReport(t, w.printColumns(w.currentTab()), tabTitle(w, title),
                                              subtitle ? subtitle(w) : QString());
        report::printReport(*report, data::parametres(), &w);
        t.gotoBookmark(back);
    };
}

std::function<void(ui::ListWindow &)> exportTab(const QString &fileName, const QString &title)
{
    return [fileName, title](ui::ListWindow &w) {
        const QString name = tabTitle(w, title);
        announceWriting(w, fileName);
        QString done;
        // The tab title serves both as the sheet name and as the sheet header title.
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
        // One sheet per described tab, in tab order, each named from its trimmed tab text and
        // sharing the same style.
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
