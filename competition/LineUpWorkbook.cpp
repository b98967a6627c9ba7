/*
 * Lays out the line-up sheet of one convocation and writes it as a workbook. layLineUpSheet reads
 * the convocation's fields and the rows of a LineUp. It writes the members list with its convoked
 * and present marks in columns A to D from row 4, the fourteen positions after Formation, the
 * umpires, the team officials, the instructions, and a meeting block placed under the list by
 * meetingRow. It then sets up the page so everything fits on one landscape page.
 * writeLineUpWorkbook names the file after the team and match date, adds the single "Composition"
 * sheet, and returns the saved path, or an empty string when writing fails.
 */
#include "competition/LineUpWorkbook.h"

#include "competition/Convocations.h"
#include "competition/LineUp.h"
#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "data/Table.h"
#include "outputs/workbook/Address.h"
#include "outputs/workbook/WorkbookExport.h"

#include <QDate>
#include <QTime>

namespace corvane::competition {

using namespace core::workbook;

namespace {

// The colour index used for every heading's shading and every border on the sheet.
const int Grey = 15;
const int FramedRows = 34; // rows 4 to 37

void box(Range r)
{
    // Draws a thin grey line on the left, top, bottom and right edges of the range.
    for (Edge e : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right})
        r.setBorder(e, LineStyle::Thin, Grey);
}

QString text(const data::Table &t, const char *field)
{
    return t.asString(QString::fromUtf8(field));
}

// A null time prints as an empty string, so the meeting line then shows its words with no time.
QString timeText(const data::Table &t, const char *field, const QString &format)
{
    const QString f = QString::fromUtf8(field);
    return t.isNull(f) ? QString() : t.asTime(f).toString(format);
}

// A cell by the sheet's row number and a zero-based column.
QString at(int row, int column)
{
    // For example, at(39, 0) names the cell of sheet row 39 in column A.
    return cellName(row - 1, column);
}

} // namespace

int meetingRow(int rows)
{
    // Up to 34 members, the list fits its frame, which ends on row 37, and the block starts on row
    // 39. With more members, the block starts two rows under the last member row n + 3; for
    // example, 40 members end on row 43 and the block starts on row 45.
    return rows <= FramedRows ? 39 : rows + 3 + 2;
}

void layLineUpSheet(Sheet &s, const data::Table &t, const LineUp &lineUp)
{
    const int n = int(lineUp.rows().size());
    // The list frame always reaches row 37, the bottom of the umpires block, and grows when more
    // members are listed. Row 3 holds the headings, so the member with 0-based index k is on sheet
    // row k + 4.
    const int lastListRow = std::max(37, n + 3);
    s.range(QStringLiteral("A3:D3")).setInteriorColour(Grey);
    // There are thirteen widths, for columns A to M, which is the last column the sheet uses.
    const double widths[] = {8, 8, 27, 10, 10, 5, 20, 2, 5, 20, 2, 5, 20};
    for (int c = 0; c < 13; ++c)
        s.range(Area{{0, c}, {0, c}}).setColumnWidth(widths[c]);
    for (const QString &a : {QStringLiteral("A1:B35"), QStringLiteral("D1:M35")})
        s.range(a).setHorizontalAlignment(HAlign::Centre).setVerticalAlignment(VAlign::Centre);
    s.setText(QStringLiteral("A1"), QStringLiteral("Equipe:"));
    s.range(QStringLiteral("B1:D1")).merge().setHorizontalAlignment(HAlign::Left).setBold();
    s.setText(QStringLiteral("B1"), text(t, "Equipe"));
    s.range(QStringLiteral("M1"))
        .setHorizontalAlignment(HAlign::Centre)
        .setBold()
        .setText(text(t, "Type de match"));

    // Meeting block.
    const int m = meetingRow(n);
    // Left-aligns the six rows of the block, m to m + 5, in columns A and B; row m + 1 stays
    // empty.
    s.range(at(m, 0) + QLatin1Char(':') + at(m + 5, 1)).setHorizontalAlignment(HAlign::Left);
    s.setText(at(m, 0), QStringLiteral("RDV:"));
    s.setText(at(m, 1), text(t, "Lieu de RDV") + QStringLiteral(" à ") +
                            timeText(t, "Heure de RDV", QStringLiteral("hh:mm:ss")) +
                            QStringLiteral("  départ à ") +
                            timeText(t, "Heure de depart", QStringLiteral("hh:mm:ss")));
    s.setText(at(m + 2, 0), QStringLiteral("Terrain:"));
    s.setText(at(m + 2, 1), text(t, "Stade") + QStringLiteral(" à ") + text(t, "Lieu du match"));
    s.setText(at(m + 3, 1), text(t, "Adresse"));
    s.setText(at(m + 4, 1), text(t, "Code postal") + QStringLiteral("   ") + text(t, "Ville"));
    s.setText(at(m + 5, 1),
              text(t, "Type de terrain") + QStringLiteral("   Tel. adv: ") + text(t, "Tel stade"));

    s.range(QStringLiteral("A3:D%1").arg(lastListRow)).setGrid(LineStyle::Thin, Grey);

    // Positions.
    for (const FormationPlace &f : Formation) {
        const QString k = QString::number(f.position);
        // Each position number is merged over its name row and the row under it. Area rows are
        // 0-based, so f.row - 1 is sheet row f.row. For example, position 1 at row 4, column 8
        // fills I4:I5, with its name in J4 and its licence in J5.
        s.range(Area{{f.row - 1, f.column}, {f.row, f.column}})
            .merge()
            .setInteriorColour(Grey)
            .setBold()
            .setNumber(f.position);
        box(s.range(Area{{f.row - 1, f.column}, {f.row, f.column + 1}}));
        s.setText(f.row - 1, f.column + 1, t.asString(QStringLiteral("J") + k));
        s.setText(f.row, f.column + 1, t.asString(QStringLiteral("L") + k));
    }

    // Umpires.
    const char *umpires[][4] = {{"F", "Arbitre", "Arbitre", "LicenceA"},
                                {"I", "Arbitre assistant", "Arbitre assistant", "LicenceAA"},
                                {"L", "Délégué", "Delegue", "LicenceD"}};
    // Each umpire entry holds a column letter, a heading, a name field and a licence field; the
    // heading "Délégué" is accented but its field "Delegue" is not.
    for (const auto &u : umpires) {
        const QString first = QString::fromLatin1(u[0]);
        // Each block spans the given column and the next one, for example F:G for the referee. The
        // heading is on rows 34 and 35, the name on 36 and the licence on 37.
        const QString second = columnName(*columnIndex(first) + 1);
        const auto area = [&](int from, int to) {
            return s.range(first + QString::number(from) + QLatin1Char(':') + second + QString::number(to));
        };
        area(34, 35).merge().setInteriorColour(Grey).setBold().setText(QString::fromUtf8(u[1]));
        area(36, 36).merge().setText(text(t, u[2]));
        area(37, 37).merge().setText(text(t, u[3]));
        // Each of the three parts gets its own border.
        for (auto [from, to] : {std::pair{34, 35}, {36, 36}, {37, 37}})
            box(area(from, to).setVerticalAlignment(VAlign::Centre));
    }

    // Team officials.
    s.range(QStringLiteral("F39:I39"))
        .merge()
        .setInteriorColour(Grey)
        .setBold()
        .setText(QStringLiteral("Dirigeants"));
    box(s.range(QStringLiteral("F39:I39")));
    s.range(QStringLiteral("J39:L39"))
        .merge()
        .setInteriorColour(Grey)
        .setBold()
        .setText(QStringLiteral("Téléphones"));
    s.range(QStringLiteral("M39")).setInteriorColour(Grey).setBold().setText(QStringLiteral("N° licence"));
    // Rows 40 to 43 all get merged name and phone cells, though only rows 40 and 41 are filled, by
    // the two team officials.
    for (int r = 40; r <= 43; ++r) {
        s.range(QStringLiteral("F%1:I%1").arg(r)).merge();
        s.range(QStringLiteral("J%1:L%1").arg(r)).merge();
    }
    for (int k = 1; k <= 2; ++k) {
        const QString n = QString::number(k);
        // Official k goes on row 39 + k, so "Responsable 1" is on row 40 and "Responsable 2" on
        // row 41.
        const int r = 39 + k;
        s.setText(QStringLiteral("F%1").arg(r), t.asString(QStringLiteral("Responsable ") + n));
        s.setText(QStringLiteral("J%1").arg(r),
                  phones(t.asString(QStringLiteral("Tel R") + n), t.asString(QStringLiteral("Tel2 R") + n)));
        s.setText(QStringLiteral("M%1").arg(r), t.asString(QStringLiteral("LicenceR") + n));
    }
    s.range(QStringLiteral("F40:M43")).setGrid(LineStyle::Thin, Grey);

    // Instructions.
    s.range(QStringLiteral("I24:M24"))
        .merge()
        .setHorizontalAlignment(HAlign::Centre)
        .setBold()
        .setInteriorColour(Grey)
        .setText(QStringLiteral("Consignes"));
    // The instructions text wraps inside the merged I25:M31 and starts at its top left.
    s.range(QStringLiteral("I25:M31"))
        .merge()
        .setWrapText()
        .setVerticalAlignment(VAlign::Top)
        .setHorizontalAlignment(HAlign::Left)
        .setFontStyle(QStringLiteral("Italique"))
        .setGrid(LineStyle::Thin, Grey)
        .setText(text(t, "Consignes"));

    // The list, its headings on row 3. Licences stay text: a number would
    // lose their leading zeros.
    const QString heads[] = {QStringLiteral("Convoc"), QStringLiteral("Présent"), QStringLiteral("Nom"),
                             QStringLiteral("Licence")};
    // Row index 2 is sheet row 3, the row shaded as A3:D3 above.
    for (int c = 0; c < 4; ++c)
        s.setText(2, c, heads[c]);
    for (int k = 0; k < n; ++k) {
        const LineUp::Row &row = lineUp.rows().at(std::size_t(k));
        // "X" marks a called or present member; otherwise the cell is left empty.
        s.setText(3 + k, 0, row.convoked ? QStringLiteral("X") : QString());
        s.setText(3 + k, 1, row.present ? QStringLiteral("X") : QString());
        s.setText(3 + k, 2, row.name);
        s.setText(3 + k, 3, row.licence);
    }
    s.range(QStringLiteral("A3:D%1").arg(n + 3)).setNumberFormat(QStringLiteral("0"));

    // A value given to a merged range went into each of its cells; the
    // spreadsheet shows the first one only, and so does the file.
    for (const Area &a : std::vector<Area>(s.mergedAreas()))
        for (int r = a.first.row; r <= a.last.row; ++r)
            for (int c = a.first.column; c <= a.last.column; ++c)
                if (r != a.first.row || c != a.first.column)
                    s.cell(r, c).clearValues();

    // Page set-up.
    const data::Parametres &p = data::parametres();
    PageSetup &ps = s.pageSetup();
    // An empty match date leaves "Match du" followed directly by " à " in the header.
    const QString date =
        t.isNull(QStringLiteral("Date du match"))
            ? QString()
            : t.asDate(QStringLiteral("Date du match")).toString(QStringLiteral("dd/MM/yyyy"));
    ps.header.left = headerFooterText(p.proprietaire);
    ps.header.centre =
        headerFooterText(QStringLiteral("Catégorie ") + text(t, "Categorie") + QLatin1Char('\n') +
                         QStringLiteral("Match du ") + date + QStringLiteral(" à ") +
                         timeText(t, "Heure du match", QStringLiteral("hh:mm")) + QLatin1Char('\n') +
                         QStringLiteral("contre ") + text(t, "Adversaire"));
    ps.header.right = headerFooterText(QStringLiteral("Saison: ") + p.saison);
    // "&I" is the spreadsheet header and footer code that turns on italics for the text after it.
    ps.footer.left = QStringLiteral("&I") + headerFooterText(data::VersionText);
    ps.footer.right = headerFooterText(QStringLiteral("Edition du ") +
                                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    ps.leftMargin = ps.rightMargin = 0.4;
    ps.topMargin = ps.bottomMargin = 0.6;
    ps.headerMargin = ps.footerMargin = 0.3;
    ps.centreHorizontally = ps.centreVertically = true;
    ps.orientation = Orientation::Landscape;
    // With fitToPages set and one page wide and one tall, the whole sheet is scaled onto a single
    // landscape page.
    ps.fitToPages = true;
    ps.fitPagesWide = ps.fitPagesTall = 1;
    // Leaves A1 as the selected cell when the file is opened.
    s.selectCell(QStringLiteral("A1"));
}

QString writeLineUpWorkbook(const data::Table &convocs, const LineUp &lineUp, QWidget *parent)
{
    // The file name comes from lineUpFileBase, so a team name with characters a file name cannot
    // hold still gives a usable name.
    const QString base = lineUpFileBase(convocs.asString(QStringLiteral("Equipe")),
                                        convocs.asDate(QStringLiteral("Date du match")));
    // The workbook is written in the application's convocations folder.
    WorkbookExport ex(base + QStringLiteral(".xlsx"), parent, data::appFolders().convocations());
    Sheet &sheet = ex.addSheet(QStringLiteral("Composition"));
    layLineUpSheet(sheet, convocs, lineUp);
    // On failure an empty string is returned, so callers can test the path for emptiness.
    if (!ex.finish({}))
        return {};
    return ex.filePath();
}

} // namespace corvane::competition
