/*
 * column builds a list column from UTF-8 literals. printReportOf turns a ReportMaker into a print
 * action: it marks the current record, makes the report, prints it with the module parameters,
 * then returns to the marked record.
 */
#include "equipment/ListParts.h"

#include "data/ModuleData.h"
#include "data/Table.h"
#include "outputs/report/PrintStep.h"
#include "ui/ListWindow.h"

namespace corvane::equipment {

data::ListColumn column(const char *field, const char *title, int chars)
{
    return {.field = QString::fromUtf8(field), .title = QString::fromUtf8(title), .chars = chars};
}

std::function<void(ui::ListWindow &)> printReportOf(ReportMaker make)
{
    return [make](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // Taken before the report is made, so the list shows the same record after making and
        // printing.
        const data::Table::Bookmark back = t.bookmark();
        auto report = make(w, t);
        core::report::printReport(*report, w.modules().parametres(), &w);
        t.gotoBookmark(back);
    };
}

} // namespace corvane::equipment
