#pragma once

#include "data/ColumnSet.h"
#include "outputs/report/Report.h"
#include "outputs/workbook/ExportTable.h"

#include <functional>
#include <memory>

namespace corvane::ui {
class ListWindow;
}

namespace corvane::equipment {

// A column of a list with its width in characters.
data::ListColumn column(const char *field, const char *title, int chars);

// The sheets of the equipment workbooks: 8-point text, the widths as given.
inline const core::workbook::SheetStyle ExportStyle{.fontSize = 8, .widthMargin = 0};

// Imprimer of a list whose printout is a report of its own: the report made
// for the current table goes through the common print step, and the list
// comes back to its record.
using ReportMaker = std::function<std::unique_ptr<core::report::Report>(ui::ListWindow &, data::Table &)>;
std::function<void(ui::ListWindow &)> printReportOf(ReportMaker make);

} // namespace corvane::equipment
