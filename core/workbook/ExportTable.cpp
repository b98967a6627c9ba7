#include "core/workbook/ExportTable.h"

#include "core/workbook/Address.h"
#include "core/workbook/WorkbookExport.h"
#include "data/OpenedTable.h"
#include "data/Table.h"

namespace corvane::core::workbook {

bool exportTable(data::Table &table, const data::ColumnSet &set, const QString &fileName,
                 const QString &sheetName, const QString &centreHeader, QWidget *parent, QString *done)
{
    const data::TableDef &def = table.definition();
    data::ColumnSet shown;
    QStringList titles;
    for (const data::ListColumn &c : set) {
        if (c.hidden)
            continue;
        shown.append(c);
        titles.append(data::columnTitle(c, def));
    }
    WorkbookExport ex(fileName, parent);
    ex.addSheet(sheetName, [&](Sheet &s) { writeTitles(s, titles); });
    {
        const data::Table::Bookmark back = table.bookmark();
        data::ControlsDisabled quiet(table);
        for (table.first(); !table.eof(); table.next()) {
            Line line = ex.line(0);
            for (const data::ListColumn &c : std::as_const(shown))
                line.field(table, c.field);
        }
        table.gotoBookmark(back);
    }
    WorkbookExport::Formatting f;
    f.layout = [&](Sheet &s, int) {
        for (int k = 0; k < shown.size(); ++k)
            s.range(columnName(k) + QLatin1Char('1')).setColumnWidth(data::columnChars(shown.at(k), def) + 2);
    };
    f.centreHeader = [centreHeader](const Sheet &) { return centreHeader; };
    if (!ex.finish(f))
        return false;
    if (done)
        *done = ex.doneText();
    return true;
}

} // namespace corvane::core::workbook
