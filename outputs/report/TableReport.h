#pragma once

#include "data/ColumnSet.h"
#include "outputs/report/Report.h"

#include <memory>
#include <optional>

namespace corvane::core::report {

// A list printed from a column set on the program's standard frame: the
// title, the columns side by side from the left margin (each field under its
// own title), one line a record of the table's current filter and order.
// Landscape when the columns do not fit across a portrait page. The widths
// are the column set's characters in millimetres, scaled down together when
// even a landscape page is too narrow. A `subtitle` ("Montant total des
// recettes: …") is printed under the title. A `setup` given fixes the page
// (orientation and margins) instead.
std::unique_ptr<Report> makeTableReport(data::Table &table, const data::ColumnSet &columns,
                                        const QString &title, const QString &subtitle = {},
                                        const std::optional<PageSetup> &setup = std::nullopt);

} // namespace corvane::core::report
