/*
 * Exports tables to a workbook in two passes through WorkbookExport. First, each table gets a
 * sheet with a title row and one line per record; each table is walked from its first record with
 * controls disabled, and its bookmark is restored afterwards. Then finish receives a layout
 * callback that takes a sheet and its last row and sets the font size, column widths, alignment
 * and number formats over that sheet. The visible column sets are kept in `shown`, indexed like
 * the sheets, so the callback can find each sheet's columns after the writing loop.
 */
#include "outputs/workbook/ExportTable.h"

#include "data/OpenedTable.h"
#include "data/Table.h"
#include "outputs/workbook/Address.h"
#include "outputs/workbook/WorkbookExport.h"

namespace corvane::core::workbook {

namespace {

data::ColumnSet shownColumns(const data::ColumnSet &set)
{
    data::ColumnSet shown;
    for (const data::ListColumn &c : set)
        if (!c.hidden)
            shown.append(c);
    return shown;
}

// The column's own horizontal alignment; General when it sets none.
HAlign horizontalAlignment(Qt::Alignment alignment)
{
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignLeft:
        return HAlign::Left;
    case Qt::AlignHCenter:
        return HAlign::Centre;
    case Qt::AlignRight:
        return HAlign::Right;
    default:
        return HAlign::General;
    }
}

} // namespace

bool exportTables(const QList<TableSheet> &sheets, const QString &fileName, const QString &centreHeader,
                  QWidget *parent, QString *done)
{
    // Appended in sheet order so shown.at(k) matches sheet index k; the layout lambda captures it
    // by reference, so it must live until finish returns.
    QList<data::ColumnSet> shown;
    WorkbookExport ex(fileName, parent);
    for (int k = 0; k < sheets.size(); ++k) {
        data::Table &table = *sheets.at(k).table;
        const data::TableDef &def = table.definition();
        shown.append(shownColumns(sheets.at(k).columns));
        QStringList titles;
        for (const data::ListColumn &c : std::as_const(shown.last()))
            titles.append(data::columnTitle(c, def));
        ex.addSheet(sheets.at(k).name, [&](Sheet &s) { writeTitles(s, titles); });
        // The bookmark is taken before the walk; ControlsDisabled lasts to the end of this
        // iteration, past gotoBookmark.
        const data::Table::Bookmark back = table.bookmark();
        data::ControlsDisabled quiet(table);
        for (table.first(); !table.eof(); table.next()) {
            Line line = ex.line(k);
            for (const data::ListColumn &c : std::as_const(shown.last())) {
                // A null field goes through field() even in a text column, so it is not written as
                // display text.
                if (c.asText && !table.isNull(c.field))
                    line.text(table.displayText(c.field));
                else
                    line.field(table, c.field);
            }
        }
        table.gotoBookmark(back);
    }
    WorkbookExport::Formatting f;
    f.layout = [&](Sheet &s, int lastRow) {
        const int k = s.index();
        // Sheets outside this call's list, or with no visible column, are left unformatted; an
        // empty set has no last column to name.
        if (k < 0 || k >= shown.size() || shown.at(k).isEmpty())
            return;
        const data::TableDef &def = sheets.at(k).table->definition();
        const SheetStyle &style = sheets.at(k).style;
        // lastRow is used as an A1 row number; row 1 holds the titles, so the records span rows 2
        // to lastRow.
        const QString last = QString::number(lastRow);
        if (style.fontSize > 0)
            s.range(QStringLiteral("A1"), columnName(int(shown.at(k).size()) - 1) + last)
                .setFontSize(style.fontSize);
        for (int c = 0; c < shown.at(k).size(); ++c) {
            const data::ListColumn &column = shown.at(k).at(c);
            const QString letters = columnName(c);
            // Width in characters is the column set's characters plus the sheet's margin, e.g. 10
            // + 2 = 12.
            s.range(letters + QLatin1Char('1'))
                .setColumnWidth(data::columnChars(column, def) + style.widthMargin);
            Range records = s.range(letters + QLatin1Char('2'), letters + last);
            // With General the spreadsheet keeps its default alignment for each value's type.
            if (const HAlign align = horizontalAlignment(column.alignment); align != HAlign::General)
                records.setHorizontalAlignment(align);
            if (!column.numberFormat.isEmpty())
                records.setNumberFormat(numberFormatFromFrench(column.numberFormat));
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

bool exportTable(data::Table &table, const data::ColumnSet &columns, const QString &fileName,
                 const QString &sheetName, const QString &centreHeader, QWidget *parent, QString *done)
{
    return exportTables({{&table, columns, sheetName}}, fileName, centreHeader, parent, done);
}

} // namespace corvane::core::workbook
