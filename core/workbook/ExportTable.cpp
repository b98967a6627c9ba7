/*
 * Writes each TableSheet to its own sheet. Row 1 holds the titles of the visible columns, then
 * there is one line per record from first to eof, and afterwards the cursor returns to its
 * bookmark. `shown` keeps each sheet's visible columns by index so the layout callback can size
 * its columns later. The callbacks capture by reference, which holds because finish runs inside
 * this function. `done` is set only after a successful finish.
 */
#include "core/workbook/ExportTable.h"

#include "core/workbook/Address.h"
#include "core/workbook/WorkbookExport.h"
#include "data/OpenedTable.h"
#include "data/Table.h"

namespace corvane::core::workbook {

namespace {

// Keeps the order of the columns and drops only the hidden ones.
data::ColumnSet shownColumns(const data::ColumnSet &set)
{
    data::ColumnSet shown;
    for (const data::ListColumn &c : set)
        if (!c.hidden)
            shown.append(c);
    return shown;
}

} // namespace

bool exportTables(const QList<TableSheet> &sheets, const QString &fileName, const QString &centreHeader,
                  QWidget *parent, QString *done)
{
    QList<data::ColumnSet> shown;
    WorkbookExport ex(fileName, parent);
    for (int k = 0; k < sheets.size(); ++k) {
        data::Table &table = *sheets.at(k).table;
        const data::TableDef &def = table.definition();
        shown.append(shownColumns(sheets.at(k).columns));
        QStringList titles;
        for (const data::ListColumn &c : std::as_const(shown.last()))
            titles.append(data::columnTitle(c, def));
        ex.addSheet(sheets.at(k).name, [&](Sheet &s) { writeTitles(s, titles); });
        const data::Table::Bookmark back = table.bookmark();
        // Controls stay quiet while the loop moves the cursor through every record.
        data::ControlsDisabled quiet(table);
        for (table.first(); !table.eof(); table.next()) {
            Line line = ex.line(k);
            for (const data::ListColumn &c : std::as_const(shown.last()))
                line.field(table, c.field);
        }
        table.gotoBookmark(back);
    }
    WorkbookExport::Formatting f;
    // The guard skips any sheet whose index has no entry in `shown`.
    f.layout = [&](Sheet &s, int) {
        const int k = s.index();
        if (k < 0 || k >= shown.size())
            return;
        const data::TableDef &def = sheets.at(k).table->definition();
        for (int c = 0; c < shown.at(k).size(); ++c)
            s.range(columnName(c) + QLatin1Char('1'))
                .setColumnWidth(data::columnChars(shown.at(k).at(c), def) + 2);
    };
    f.centreHeader = [centreHeader](const Sheet &) { return centreHeader; };
    if (!ex.finish(f))
        return false;
    if (done)
        *done = ex.doneText();
    return true;
}

bool exportTable(data::Table &table, const data::ColumnSet &columns, const QString &fileName,
                 const QString &sheetName, const QString &centreHeader, QWidget *parent, QString *done)
{
    // A one-sheet call of exportTables.
    return exportTables({{&table, columns, sheetName}}, fileName, centreHeader, parent, done);
}

} // namespace corvane::core::workbook
