#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace corvane::data {
class Table;
}

namespace corvane::finances {

// One column of a result table's workbook.
struct ResultColumn {
    enum class Kind { Text, Amount, Date };
    QString field;
    QString title;
    double width = 12; // characters
    Kind kind = Kind::Text;
    Qt::Alignment alignment = {}; // the sheet's own when empty
};

// The euro format of the balances' workbooks, negative amounts keeping their
// minus sign.
inline const QString ResultAmountFormat = QStringLiteral("#.##0,00 €;-#.##0,00 €;0,00 €");

// Writes every row of a result table to a one-sheet workbook through the
// common export procedure: the titles in row 1, texts as their display text,
// amounts as numbers (an empty amount as 0) in the euro format, dates as
// dates; font size 8, the widths and alignments of the columns, the common
// frame and page set-up with `centreHeader`. The cursor is back on its row
// afterwards. True when the file was written; the status line of `parent`'s
// window then tells where.
bool exportResult(data::Table &table, const QList<ResultColumn> &columns, const QString &fileName,
                  const QString &sheetName, const QString &centreHeader, QWidget *parent,
                  QString *done = nullptr);

} // namespace corvane::finances
