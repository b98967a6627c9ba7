#pragma once

#include "data/ColumnSet.h"

#include <QString>

class QWidget;

namespace corvane::data {
class Table;
}

namespace corvane::core::workbook {

// Writes the records of the table's current filter and order to one sheet
// of `fileName` (".xlsx", in the export folder) through the common export
// procedure: the column set's titles in row 1, each field by its type (flags
// "Oui"/"Non", dates, amounts in the currency format), its widths in
// characters, the common table layout and page set-up with `centreHeader`.
// The cursor is back on its record afterwards. True when the file was
// written; `done` then receives the text that says where.
bool exportTable(data::Table &table, const data::ColumnSet &columns, const QString &fileName,
                 const QString &sheetName, const QString &centreHeader, QWidget *parent = nullptr,
                 QString *done = nullptr);

} // namespace corvane::core::workbook
