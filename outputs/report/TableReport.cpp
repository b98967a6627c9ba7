/*
 * Builds a list report from a table and a column set. Each visible column's width is its
 * characters in millimetres. When no setup is given and the columns overflow a portrait band, the
 * page becomes landscape with narrowed margins. The widths are then scaled down to fit or widened
 * toward their titles. The report takes the table as its source and gets the standard frame, an
 * optional subtitle line under the title, and the columns.
 */
#include "outputs/report/TableReport.h"

#include "data/Table.h"
#include "outputs/report/StandardFrame.h"

namespace corvane::core::report {

namespace {

// A column title is read whole when the page has room: the columns whose
// title is wider than their data share the width left over, each up to its
// title's width.
void widenToTitles(std::vector<Column> &columns, double slack)
{
    std::vector<double> wants;
    double wanted = 0;
    for (const Column &c : columns) {
        // A title needs its characters in millimetres plus 2; a column already at least that wide
        // wants 0 and is not widened.
        const double title = double(c.title.size()) * data::MillimetresPerChar + 2;
        wants.push_back(std::max(0.0, title - c.width));
        wanted += wants.back();
    }
    if (wanted <= 0 || slack <= 0)
        return;
    // When the slack covers every want, each column reaches its title width; otherwise all get the
    // same fraction, e.g. 6 mm slack for 12 mm wanted gives each half of its want.
    const double share = std::min(1.0, slack / wanted);
    for (std::size_t k = 0; k < columns.size(); ++k)
        columns[k].width += wants[k] * share;
}

} // namespace

std::unique_ptr<Report> makeTableReport(data::Table &table, const data::ColumnSet &set, const QString &title,
                                        const QString &subtitle, const std::optional<PageSetup> &setup)
{
    const data::TableDef &def = table.definition();
    std::vector<Column> columns;
    double width = 0;
    for (const data::ListColumn &c : set) {
        if (c.hidden)
            continue;
        const double mm = data::columnChars(c, def) * data::MillimetresPerChar;
        columns.push_back({data::columnTitle(c, def), c.field, mm, data::columnAlignment(c, def)});
        width += mm;
    }
    auto report = std::make_unique<Report>(title, setup.value_or(PageSetup::portrait()));
    // Only without a given setup; bandWidth is read again below, so room reflects the landscape
    // page.
    if (!setup && width > report->bandWidth())
        report->pageSetup() = PageSetup::landscape().narrow();
    const double room = report->bandWidth();
    // Scaling by room / width keeps the proportions and makes the widths sum to room, e.g. 300 mm
    // into 270 mm multiplies each by 0.9.
    if (width > room) {
        for (Column &c : columns)
            c.width *= room / width;
    } else {
        widenToTitles(columns, room - width);
    }
    report->setSource(&table);
    addStandardFrame(*report);
    if (!subtitle.isEmpty())
        report->titleBand().label(subtitle, QRectF(0, 17, room, 5),
                                  TextStyle().size(10).bold().align(Qt::AlignHCenter));
    addColumns(*report, columns);
    return report;
}

} // namespace corvane::core::report
