/*
 * Works out one cell's style by layering the declared rules in order, with later colours
 * overriding earlier ones.
 */
#include "ui/ResultList.h"

namespace corvane::ui {

namespace {

const QColor Grey(128, 128, 128);
const QColor Red(255, 0, 0);

} // namespace

CellStyle ResultStyles::cell(const data::Table &table, int row, const QString &field, bool selected,
                             bool printed) const
{
    CellStyle style;
    if (highlighted && highlighted(table, row)) {
        style.background = printed ? printHighlight : highlight;
        // Bold comes from the highlight only on paper.
        style.bold = printed && boldHighlight;
    }
    if (printed && printedBold && printedBold(table, row))
        style.bold = true;
    if (greyFields.contains(field))
        style.foreground = Grey;
    if (negativeRed.contains(field)) {
        const int i = table.definition().fieldIndex(field);
        // A field that the definition lacks (negative index) is skipped.
        if (i >= 0 && table.valueAt(row, i).toDouble() < 0)
            style.foreground = Red;
    }
    if (selected && redWhenSelected.contains(field))
        style.foreground = Red;
    if (byValue) {
        // Asked last: its valid colours replace the others and its bold only adds, so a grey cell
        // for which byValue gives no colour stays grey.
        const CellStyle own = byValue(table, row, field, printed);
        if (own.background.isValid())
            style.background = own.background;
        if (own.foreground.isValid())
            style.foreground = own.foreground;
        style.bold = style.bold || own.bold;
    }
    return style;
}

} // namespace corvane::ui
