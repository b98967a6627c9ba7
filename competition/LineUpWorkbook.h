#pragma once

#include <QString>

class QWidget;

namespace corvane::core::workbook {
class Sheet;
}
namespace corvane::data {
class Table;
}

namespace corvane::competition {

class LineUp;

// The sheet "Composition" of a line-up (MiseEnPageFichierExcel and the
// list): the team and match type on row 1, the listed members from row 3
// (headings) in columns A to D, the fourteen positions laid as on the
// field, the umpires, the instructions, the team officials and the meeting
// block. A list longer than the 34 framed rows pushes the meeting block
// below it rather than writing over it.
void layLineUpSheet(core::workbook::Sheet &sheet, const data::Table &convocs, const LineUp &lineUp);

// The row (as the sheet numbers rows) where the meeting block begins for a
// list of `rows` members.
int meetingRow(int rows);

// Writes the line-up workbook into the convocations folder, telling the
// officer where it went (or why it failed). The path written, empty on
// failure.
QString writeLineUpWorkbook(const data::Table &convocs, const LineUp &lineUp, QWidget *parent);

} // namespace corvane::competition
