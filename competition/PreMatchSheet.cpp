/*
 * Draws the pre-match sheet as one landscape detail band that fills the printable height. It holds
 * the heading, the line-up list on the left with the meeting and ground block under it, and on the
 * right the formation places, the instructions, the umpires and the team officials. Every position
 * is in millimetres from the band's width `w` and height `h`. The lower blocks are anchored from
 * the bottom (h - 40, h - 44, h - 26, h - 5), so a long list only shrinks its rows and never moves
 * them. The helpers read fields by UTF-8 name from the current record.
 */
#include "competition/Convocations.h"
#include "competition/LineUp.h"
#include "competition/Reports.h"
#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "data/Table.h"
#include "outputs/report/StandardFrame.h"

namespace corvane::competition {

using namespace core::report;

namespace {

QString field(const data::Table &t, const char *name)
{
    return t.asString(QString::fromUtf8(name));
}

// A null time gives empty text rather than a formatted invalid time; hhmmss below does the same
// with seconds.
QString hhmm(const data::Table &t, const char *name)
{
    const QString f = QString::fromUtf8(name);
    return t.isNull(f) ? QString() : t.asTime(f).toString(QStringLiteral("hh:mm"));
}

QString hhmmss(const data::Table &t, const char *name)
{
    const QString f = QString::fromUtf8(name);
    return t.isNull(f) ? QString() : t.asTime(f).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// The pre-match sheet: the list on the left, the formation, the
// instructions and the officials on the right.
std::unique_ptr<Report> makeTQEdconvoc4(data::Table &t, const LineUp &lineUp)
{
    auto r =
        std::make_unique<Report>(QStringLiteral("Pré-feuille de match"), PageSetup::landscape().narrow());
    const data::Parametres &p = data::parametres();
    const double w = r->bandWidth();
    // The band is 1 mm shorter than the printable height, so the whole sheet stays one band on one
    // page.
    const double h = r->pageSetup().printableMm().height() - 1;
    Band &b = r->detail(h);
    const auto small = [] { return TextStyle().size(8); };
    const auto normal = [] { return TextStyle().size(9); };
    const auto centred = [] { return TextStyle().size(11).bold().align(Qt::AlignHCenter); };

    // Top.
    b.printDate(QRectF(0, 0, 80, 5), QStringLiteral("Etablie le "), small().italic());
    b.label(saisonText(p), QRectF(w - 110, 0, 110, 5), TextStyle().size(9).align(Qt::AlignRight));
    b.label(QStringLiteral("Catégorie ") + field(t, "Categorie"), QRectF(w / 4, 5, w / 2, 6), centred());
    b.label(QStringLiteral("Match du ") +
                (t.isNull(QStringLiteral("Date du match"))
                     ? QString()
                     : t.asDate(QStringLiteral("Date du match")).toString(QStringLiteral("dd/MM/yyyy"))) +
                QStringLiteral(" à ") + hhmm(t, "Heure du match"),
            QRectF(w / 4, 11, w / 2, 6), centred());
    b.label(QStringLiteral("contre ") + field(t, "Adversaire"), QRectF(w / 4, 17, w / 2, 6), centred());
    b.label(QStringLiteral("Equipe:"), QRectF(0, 8, 16, 6), normal().bold());
    b.label(field(t, "Equipe"), QRectF(16, 8, 60, 6), TextStyle().size(11).bold());
    b.label(field(t, "Type de match"), QRectF(w - 60, 8, 60, 6),
            TextStyle().size(11).bold().align(Qt::AlignRight));

    // The list: as many rows as fit above the meeting block.
    const double listTop = 25;
    const double listWidth = 105;
    const double cols[] = {0, 13, 26, 80, listWidth};
    const QString heads[] = {QStringLiteral("Convoc"), QStringLiteral("Présent"), QStringLiteral("Nom"),
                             QStringLiteral("N° licence")};
    for (int c = 0; c < 4; ++c)
        b.label(heads[c], QRectF(cols[c], listTop, cols[c + 1] - cols[c], 5), columnTitleStyle().size(7));
    const auto &rows = lineUp.rows();
    // The list gets what is left between its heading row (listTop + 5) and the 42 mm kept above
    // the meeting block at h - 40.
    const double room = h - listTop - 5 - 42;
    // Rows are 4.5 mm unless that would overflow. For example, 140 mm of room and 40 rows gives
    // 3.5 mm, so the text stays at size 8, while 50 rows gives 2.8 mm and drops it to size 6. An
    // empty list keeps 4.5 mm and avoids dividing by zero.
    const double line = rows.empty() ? 4.5 : std::min(4.5, room / double(rows.size()));
    const TextStyle cell = TextStyle().size(line < 3.5 ? 6 : 8).framed(TextStyle::AllSides, 0.1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double y = listTop + 5 + line * double(k);
        const auto &row = rows.at(k);
        // Convoked and present are shown as an "X" in their own columns; the name column is the
        // only one left-aligned.
        const QString texts[] = {row.convoked ? QStringLiteral("X") : QString(),
                                 row.present ? QStringLiteral("X") : QString(), row.name, row.licence};
        for (int c = 0; c < 4; ++c)
            b.label(texts[c], QRectF(cols[c], y, cols[c + 1] - cols[c], line),
                    c == 2 ? cell : TextStyle(cell).align(Qt::AlignHCenter));
    }

    // Meeting and ground under the list.
    double y = h - 40;
    b.label(QStringLiteral("RDV:"), QRectF(0, y, 18, 5), normal().bold());
    b.label(field(t, "Lieu de RDV") + QStringLiteral(" à ") + hhmmss(t, "Heure de RDV") +
                QStringLiteral("  départ à ") + hhmmss(t, "Heure de depart"),
            QRectF(18, y, listWidth, 5), normal());
    y += 8;
    b.label(QStringLiteral("Terrain:"), QRectF(0, y, 18, 5), normal().bold());
    const QString ground[] = {
        field(t, "Stade") + QStringLiteral(" à ") + field(t, "Lieu du match"), field(t, "Adresse"),
        field(t, "Code postal") + QStringLiteral("   ") + field(t, "Ville"),
        field(t, "Type de terrain") + QStringLiteral("   Tel. adv: ") + field(t, "Tel stade")};
    for (const QString &g : ground) {
        b.label(g, QRectF(18, y, listWidth, 5), normal());
        y += 5;
    }

    // The formation, placed as in the workbook: columns F, I, L.
    const double fx = listWidth + 8;
    // The formation's rows (4 to 31 on the sheet) fill the room above the umpires.
    const double uy = h - 44;
    // Sheet rows 4 to 31 give 27 steps. A place on row 31 then starts at uy - 12 and its 9 mm box
    // ends 3 mm above the umpires at uy.
    const double step = (uy - 3 - listTop - 9) / 27;
    const double colWidth = (w - fx) / 3;
    for (const FormationPlace &f : Formation) {
        // A sheet column three further along moves one column width right, and each sheet row
        // below row 4 moves down one step.
        const double x = fx + colWidth * ((f.column - 5) / 3);
        const double top = listTop + (f.row - 4) * step;
        const QString k = QString::number(f.position);
        // Each place has a grey 8 x 9 mm number box. The player field J<k> and the licence field
        // L<k> are stacked in two 4.5 mm cells beside it, and the labels are named after those
        // fields.
        b.label(k, QRectF(x, top, 8, 9),
                TextStyle()
                    .size(10)
                    .bold()
                    .align(Qt::AlignCenter)
                    .fill(QColor(192, 192, 192))
                    .framed(TextStyle::AllSides, 0.2))
            .named(QStringLiteral("Numero%1").arg(k));
        // The field name is built as a QString and passed as UTF-8, because field() takes a C
        // string; the temporary lives until the call returns.
        b.label(field(t, QStringLiteral("J%1").arg(k).toUtf8().constData()),
                QRectF(x + 8, top, colWidth - 12, 4.5), normal().bold().framed(TextStyle::AllSides, 0.2))
            .named(QStringLiteral("J%1").arg(k));
        b.label(field(t, QStringLiteral("L%1").arg(k).toUtf8().constData()),
                QRectF(x + 8, top + 4.5, colWidth - 12, 4.5), small().framed(TextStyle::AllSides, 0.2))
            .named(QStringLiteral("L%1").arg(k));
    }

    // Instructions beside the last positions.
    const double cx = fx + colWidth;
    // The instructions start level with sheet row 24, span the second and third columns and are
    // seven steps tall.
    const double cy = listTop + 20 * step;
    b.label(QStringLiteral("Consignes"), QRectF(cx, cy, 2 * colWidth - 4, 5),
            normal().bold().align(Qt::AlignHCenter).fill(QColor(192, 192, 192)));
    b.label(field(t, "Consignes"), QRectF(cx, cy + 5, 2 * colWidth - 4, 7 * step),
            small().italic().align(Qt::AlignLeft | Qt::AlignTop).framed(TextStyle::AllSides, 0.2))
        .wrapped();

    // Umpires.
    const char *umpires[][3] = {{"Arbitre", "Arbitre", "LicenceA"},
                                {"Arbitre assistant", "Arbitre assistant", "LicenceAA"},
                                {"Délégué", "Delegue", "LicenceD"}};
    for (int k = 0; k < 3; ++k) {
        const double x = fx + colWidth * k;
        b.label(QString::fromUtf8(umpires[k][0]), QRectF(x, uy, colWidth - 4, 5),
                normal()
                    .bold()
                    .align(Qt::AlignHCenter)
                    .fill(QColor(192, 192, 192))
                    .framed(TextStyle::AllSides, 0.2));
        b.label(field(t, umpires[k][1]), QRectF(x, uy + 5, colWidth - 4, 5),
                normal().align(Qt::AlignHCenter).framed(TextStyle::AllSides, 0.2));
        b.label(field(t, umpires[k][2]), QRectF(x, uy + 10, colWidth - 4, 5),
                small().align(Qt::AlignHCenter).framed(TextStyle::AllSides, 0.2));
    }

    // Team officials.
    const double oy = h - 26;
    // The third width takes whatever remains, so the three columns end exactly at the band's right
    // edge.
    const double ow[] = {70, 50, w - fx - 120};
    const QString oh[] = {QStringLiteral("Dirigeants"), QStringLiteral("Téléphones"),
                          QStringLiteral("N° de licence")};
    double ox = fx;
    for (int c = 0; c < 3; ++c) {
        b.label(oh[c], QRectF(ox, oy, ow[c], 5),
                normal()
                    .bold()
                    .align(Qt::AlignHCenter)
                    .fill(QColor(192, 192, 192))
                    .framed(TextStyle::AllSides, 0.2));
        ox += ow[c];
    }
    // Two officials, n = 1 and 2, each read "Responsable n", "Tel Rn" with "Tel2 Rn" combined by
    // phones(), and "LicenceRn". They take the rows at oy + 5 and oy + 10.
    for (int n = 1; n <= 2; ++n) {
        const QString s = QString::number(n);
        const QString texts[] = {
            t.asString(QStringLiteral("Responsable ") + s),
            phones(t.asString(QStringLiteral("Tel R") + s), t.asString(QStringLiteral("Tel2 R") + s)),
            t.asString(QStringLiteral("LicenceR") + s)};
        ox = fx;
        for (int c = 0; c < 3; ++c) {
            b.label(texts[c], QRectF(ox, oy + 5 * n, ow[c], 5), small().framed(TextStyle::AllSides, 0.2));
            ox += ow[c];
        }
    }

    // Footer.
    b.label(data::VersionText, QRectF(0, h - 5, 45, 5), small().bold().italic());
    // The registration line fills the footer between the version text and a 45 mm margin on the
    // right.
    b.label(p.ligneEnregistrement, QRectF(45, h - 5, w - 90, 5), small().align(Qt::AlignHCenter));
    return r;
}

} // namespace corvane::competition
