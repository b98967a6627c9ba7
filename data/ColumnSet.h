#pragma once

#include "data/TableDef.h"

#include <QList>
#include <QString>

namespace corvane::data {

// One column of a list, described once for the grid, the printed list and
// the workbook. The width is in average characters: the grid turns it into
// pixels with its font, the printed list into millimetres, the workbook uses
// it as is (a spreadsheet column is measured in characters).
struct ListColumn {
    QString field = {};
    QString title = {};           // the field's label when empty
    int chars = 0;                // fitted to the field when 0
    Qt::Alignment alignment = {}; // by the field's type when empty
    bool hidden = false;          // kept in the grid's model but not shown, printed or exported
    // In a workbook only: the number format of the column's cells, written
    // with French separators ("#######,00 €"), the type's own when empty;
    // and whether the value goes in as its display text whatever its type
    // (a number the reader should not add up).
    QString numberFormat = {};
    bool asText = false;
};

using ColumnSet = QList<ListColumn>;

// Millimetres of one average character of the printed lists' 8-point face.
inline constexpr double MillimetresPerChar = 1.9;

// The title shown over the column.
QString columnTitle(const ListColumn &column, const TableDef &def);
// The width in characters: the column's own, else one fitted to the field's
// type and size (a date 10, a flag 5, an amount 12, text its size up to 30).
int columnChars(const ListColumn &column, const TableDef &def);
// Numbers and amounts right, dates, times and flags centred, text left.
Qt::Alignment alignmentFor(FieldType type);
// The column's own alignment, else its field's.
Qt::Alignment columnAlignment(const ListColumn &column, const TableDef &def);

} // namespace corvane::data
