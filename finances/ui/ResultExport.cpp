/*
 * Writes every row of a data table to a one-sheet workbook. Row 1 holds the titles of the
 * ResultColumn list, each row becomes one line whose cells are typed by the column's kind, and a
 * layout callback formats the sheet once the last row is known. The cursor is bookmarked before
 * the walk and restored after it. The result is false when the export cannot be finished, and
 * `done` is filled only on success.
 */
#include "finances/ui/ResultExport.h"

#include "data/OpenedTable.h"
#include "data/Table.h"
#include "finances/FileNames.h"
#include "outputs/workbook/Address.h"
#include "outputs/workbook/WorkbookExport.h"

namespace corvane::finances {

namespace {

// Only the horizontal bits count: AlignRight|AlignVCenter gives Right. Any other horizontal value,
// such as AlignJustify or two flags at once, falls to General, which the layout leaves untouched.
core::workbook::HAlign hAlign(Qt::Alignment a)
{
    switch (a & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter:
        return core::workbook::HAlign::Centre;
    case Qt::AlignRight:
        return core::workbook::HAlign::Right;
    case Qt::AlignLeft:
        return core::workbook::HAlign::Left;
    default:
        return core::workbook::HAlign::General;
    }
}

} // namespace

bool exportResult(data::Table &table, const QList<ResultColumn> &columns, const QString &fileName,
                  const QString &sheetName, const QString &centreHeader, QWidget *parent, QString *done)
{
    using namespace core::workbook;
    WorkbookExport ex(safeFileName(fileName), parent);
    QStringList titles;
    for (const ResultColumn &c : columns)
        titles.append(c.title);
    ex.addSheet(safeSheetName(sheetName), [&](Sheet &s) { writeTitles(s, titles); });
    {
        // The bookmark is taken before the guard, and the cursor returns to it inside the guard's
        // scope, so the caller's row is current again afterwards.
        const data::Table::Bookmark back = table.bookmark();
        data::ControlsDisabled quiet(table);
        // An empty table writes only the title row.
        for (table.first(); !table.eof(); table.next()) {
            Line line = ex.line(0);
            for (const ResultColumn &c : columns) {
                switch (c.kind) {
                case ResultColumn::Kind::Amount:
                    // A null amount becomes 0.0 rather than a blank, so the cell still takes the
                    // amount format.
                    line.number(table.isNull(c.field) ? 0.0 : table.asMoney(c.field).toDouble());
                    break;
                case ResultColumn::Kind::Date:
                    // A null date calls skip instead of writing a value, unlike a null amount.
                    if (table.isNull(c.field))
                        line.skip();
                    else
                        line.date(table.asDate(c.field));
                    break;
                case ResultColumn::Kind::Text:
                    line.text(table.displayText(c.field));
                    break;
                }
            }
        }
        table.gotoBookmark(back);
    }
    WorkbookExport::Formatting f;
    // For example, three columns and lastRow 10 give a font range A1:C10 and data ranges such as
    // B2:B10. Column indices are zero-based, matching the title order.
    f.layout = [&columns](Sheet &s, int lastRow) {
        const QString last = QString::number(lastRow);
        s.range(QStringLiteral("A1"), columnName(int(columns.size()) - 1) + last).setFontSize(8);
        for (int k = 0; k < columns.size(); ++k) {
            const ResultColumn &c = columns.at(k);
            const QString letters = columnName(k);
            s.range(letters + QLatin1Char('1')).setColumnWidth(c.width);
            Range rows = s.range(letters + QLatin1Char('2'), letters + last);
            // General keeps the sheet's own alignment, which is what an empty `alignment` asks
            // for.
            if (const HAlign a = hAlign(c.alignment); a != HAlign::General)
                rows.setHorizontalAlignment(a);
            // Only amount columns get a number format.
            if (c.kind == ResultColumn::Kind::Amount)
                rows.setNumberFormat(numberFormatFromFrench(ResultAmountFormat));
        }
    };
    f.centreHeader = [centreHeader](const Sheet &) { return centreHeader; };
    // On failure `done` is left untouched.
    if (!ex.finish(f))
        return false;
    if (done)
        *done = ex.doneText();
    return true;
}

} // namespace corvane::finances
