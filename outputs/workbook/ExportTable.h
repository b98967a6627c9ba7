#pragma once

#include "data/ColumnSet.h"

#include <QList>
#include <QString>

class QWidget;

namespace corvane::data {
class Table;
}

namespace corvane::core::workbook {

// How a sheet of an export looks beyond the common layout.
struct SheetStyle {
    double fontSize = 0; // points over the table's cells; the spreadsheet's own when 0
    int widthMargin = 2; // characters added to each column's width
};

// One sheet of an export: the records of a table's current filter and order
// under a column set.
struct TableSheet {
    data::Table *table = nullptr;
    data::ColumnSet columns = {};
    QString name = {};
    SheetStyle style = {};
};

// Writes each table to a sheet of its own of `fileName` (".xlsx", in the
// export folder) through the common export procedure: the column set's
// titles in row 1, each field by its type (flags "Oui"/"Non", dates,
// amounts in the currency format) or as its display text when the column
// says so, its widths in characters, the column's own alignment (when it
// sets one) and number format over the record rows, the sheet's style, the
// common table layout and page set-up with `centreHeader`. The cursors are back on
// their records afterwards. True when the file was written; `done` then
// receives the text that says where.
bool exportTables(const QList<TableSheet> &sheets, const QString &fileName, const QString &centreHeader,
                  QWidget *parent = nullptr, QString *done = nullptr);

// The same for a single sheet.
bool exportTable(data::Table &table, const data::ColumnSet &columns, const QString &fileName,
                 const QString &sheetName, const QString &centreHeader, QWidget *parent = nullptr,
                 QString *done = nullptr);

} // namespace corvane::core::workbook
