/*
 * Builds the competition reports: the clubs list, the convocations list and three forms of
 * convocation sheet. Both lists bind the table as the report's source and draw fields through
 * lambdas that read it when each record prints. The sheets are built from convocationHalf, which
 * lays out a heading, the meeting details and the match details in about 135 mm. Either two halves
 * go on a portrait page (halves) or one half is followed by the list of convoked players. Every
 * computed text captures the table by reference, so the table must outlive the report.
 */
#include "competition/Reports.h"

#include "competition/Convocations.h"
#include "competition/LineUp.h"
#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "data/Table.h"
#include "outputs/report/StandardFrame.h"

#include <QTime>

namespace corvane::competition {

using namespace core::report;

namespace {

// Null times and dates give empty text instead of a formatted invalid value.
QString hhmm(const data::Table &t, const QString &field)
{
    return t.isNull(field) ? QString() : t.asTime(field).toString(QStringLiteral("hh:mm"));
}

QString dateText(const data::Table &t, const QString &field)
{
    return t.isNull(field) ? QString() : t.asDate(field).toString(QStringLiteral("dd/MM/yyyy"));
}

// A column of a list: its headings one over the other, and the field (or
// computed text) under each.
struct Stacked {
    QStringList headings;
    QList<std::function<QString()>> texts;
    double width;
};

std::function<QString()> fieldOf(data::Table &t, const QString &field)
{
    // The lambda reads displayText at print time, so each detail shows the record the report is
    // on.
    return [&t, field] { return t.displayText(field); };
}

// Widths are shares of the band width. The club list's widths sum to 240, so "Sigle" (14) gets
// 14/240 of it. Headings take 4.5 mm per line. Details take lineMm per line plus 1 mm, and a grey
// rule sits 0.5 mm below the last line.
void stackedColumns(Report &r, const QList<Stacked> &columns, double lineMm)
{
    int lines = 1;
    double total = 0;
    for (const Stacked &c : columns) {
        // Qt sizes are qsizetype, hence the cast back to int.
        lines = std::max(lines, int(std::max(c.headings.size(), c.texts.size())));
        total += c.width;
    }
    Band &head = r.columnHeader(lines * 4.5);
    Band &detail = r.detail(lines * lineMm + 1);
    const double room = r.bandWidth();
    double x = 0;
    for (const Stacked &c : columns) {
        const double w = c.width * room / total;
        for (int k = 0; k < c.headings.size(); ++k)
            head.label(c.headings.at(k), QRectF(x, k * 4.5, w, 4.5), columnTitleStyle().size(7));
        for (int k = 0; k < c.texts.size(); ++k)
            detail.computed(c.texts.at(k), QRectF(x, k * lineMm, w, lineMm), columnFieldStyle().size(7));
        x += w;
    }
    detail.line(QLineF(0, lines * lineMm + 0.5, room, lines * lineMm + 0.5), 0.1, Qt::gray);
}

// "Caption value" on one line of a band.
void pair(Band &b, const QString &caption, std::function<QString()> value, double x, double y,
          double captionMm, double widthMm, const TextStyle &valueStyle = TextStyle().size(10))
{
    b.label(caption, QRectF(x, y, captionMm, 5.5), TextStyle().size(10));
    b.computed(std::move(value), QRectF(x + captionMm, y, widthMm - captionMm, 5.5), valueStyle);
}

// One half of a convocation sheet, `heading` over it, from `top` (mm) of the
// band; about 135 mm high.
void convocationHalf(Band &b, data::Table &t, double width, double top, std::function<QString()> heading)
{
    const data::Parametres &p = data::parametres();
    b.printDate(QRectF(0, top, width / 2, 5), QStringLiteral("Etablie le "), TextStyle().italic().size(8));
    b.label(saisonText(p), QRectF(width / 2, top, width / 2, 5), TextStyle().size(9).align(Qt::AlignRight));
    const TextStyle large = TextStyle().size(14).bold();
    b.label(QStringLiteral("Catégorie:"), QRectF(0, top + 7, 30, 7), TextStyle().size(11));
    b.computed([&t] { return t.asString(QStringLiteral("Categorie")); }, QRectF(30, top + 7, 60, 7), large);
    b.label(QStringLiteral("Equipe:"), QRectF(95, top + 7, 22, 7), TextStyle().size(11));
    b.computed([&t] { return t.asString(QStringLiteral("Equipe")); }, QRectF(117, top + 7, width - 117, 7),
               large);
    pair(
        b, QStringLiteral("Type de match:"), [&t] { return t.asString(QStringLiteral("Type de match")); }, 0,
        top + 15, 30, 90);
    b.computed(std::move(heading), QRectF(0, top + 21, width, 11),
               TextStyle().size(20).bold().align(Qt::AlignHCenter))
        .named(QStringLiteral("Entete"));

    // Two framed boxes 92 mm tall start 34 mm below `top`: the left one is 52 % of the width, and
    // the right one takes the rest less a 3 mm gap. The footer line at y + 94 ends the half near
    // top + 133.
    const double y = top + 34;
    const double left = width * 0.52;
    const double right = width - left - 3;
    b.rectangle(QRectF(0, y, left, 92), 0.3);
    b.rectangle(QRectF(left + 3, y, right, 92), 0.3);
    const double c = 32;
    double l = y + 2;
    // The lambda captures `l` by reference and moves it down 6.5 mm after each pair, so the calls
    // below appear in their order of writing.
    const auto leftPair = [&](const QString &caption, std::function<QString()> v) {
        pair(b, caption, std::move(v), 2, l, c, left - 4);
        l += 6.5;
    };
    leftPair(QStringLiteral("Date du match:"), [&t] { return dateText(t, QStringLiteral("Date du match")); });
    leftPair(QStringLiteral("Heure du RDV:"), [&t] { return hhmm(t, QStringLiteral("Heure de RDV")); });
    leftPair(QStringLiteral("Lieu de RDV"), [&t] { return t.asString(QStringLiteral("Lieu de RDV")); });
    // Two officials, each with a name line and a phones line, bring the left box to seven pairs,
    // so `l` ends at y + 47.5.
    for (const char *digit : {"1", "2"}) {
        const QString n = QString::fromLatin1(digit);
        leftPair(QStringLiteral("Responsable ") + n,
                 [&t, n] { return t.asString(QStringLiteral("Responsable ") + n); });
        leftPair(QStringLiteral("Téléphones"), [&t, n] {
            return phones(t.asString(QStringLiteral("Tel R") + n), t.asString(QStringLiteral("Tel2 R") + n));
        });
    }
    // The caption and the time share the hasDeparture test, so both are blank together when there
    // is no departure.
    b.computed([&t] { return hasDeparture(t) ? QStringLiteral("Heure de départ:") : QString(); },
               QRectF(2, l, c, 5.5), TextStyle().size(10))
        .named(QStringLiteral("DepartTxt"));
    b.computed([&t] { return hasDeparture(t) ? hhmm(t, QStringLiteral("Heure de depart")) : QString(); },
               QRectF(2 + c, l, left - 4 - c, 5.5), TextStyle().size(10))
        .named(QStringLiteral("Depart"));
    l += 6.5;
    b.label(QStringLiteral("Consignes:"), QRectF(2, l, c, 5.5), TextStyle().size(10).underline());
    // With `l` at y + 54, the text box starts at y + 60 and is 31 mm tall, ending 1 mm above the
    // box bottom at y + 92.
    b.computed([&t] { return t.asString(QStringLiteral("Consignes")); },
               QRectF(2, l + 6, left - 4, y + 92 - l - 7),
               TextStyle().size(9).italic().align(Qt::AlignLeft | Qt::AlignTop))
        .wrapped();

    // The right box starts 5 mm in from the left box, with 40 mm captions and 8 mm steps; eight
    // pairs end at y + 66.
    double r = y + 2;
    const double x = left + 5;
    const auto rightPair = [&](const QString &caption, std::function<QString()> v) {
        pair(b, caption, std::move(v), x, r, 40, right - 4);
        r += 8;
    };
    rightPair(QStringLiteral("Heure du match:"), [&t] { return hhmm(t, QStringLiteral("Heure du match")); });
    rightPair(QStringLiteral("Stade:"), [&t] { return t.asString(QStringLiteral("Stade")); });
    rightPair(QStringLiteral("Lieu du match"), [&t] { return t.asString(QStringLiteral("Lieu du match")); });
    rightPair(QStringLiteral("Adresse"), [&t] { return t.asString(QStringLiteral("Adresse")); });
    // The postcode and town line has no caption, so it reads as a continuation of the address.
    rightPair(QString(), [&t] {
        return t.asString(QStringLiteral("Code postal")) + QLatin1Char(' ') +
               t.asString(QStringLiteral("Ville"));
    });
    rightPair(QStringLiteral("contre"), [&t] { return t.asString(QStringLiteral("Adversaire")); });
    rightPair(QStringLiteral("Type de terrain:"),
              [&t] { return t.asString(QStringLiteral("Type de terrain")); });
    rightPair(QStringLiteral("Téléphone de la salle:"),
              [&t] { return t.asString(QStringLiteral("Tel stade")); });

    b.label(data::VersionText, QRectF(0, y + 94, 45, 5), TextStyle().size(8).bold().italic());
    b.label(p.ligneEnregistrement, QRectF(45, y + 94, width - 45, 5),
            TextStyle().size(8).align(Qt::AlignHCenter));
}

// A sheet of two halves, the upper in the title band, the lower in the page
// footer.
std::unique_ptr<Report> halves(data::Table &t, const QString &title, std::function<QString()> upper,
                               std::function<QString()> lower)
{
    PageSetup setup = PageSetup::portrait();
    setup.narrow();
    auto r = std::make_unique<Report>(title, setup);
    const double w = r->bandWidth();
    // Each half is half the printable height less 1 mm. The lower half goes in the page footer
    // below a grey rule and starts 4 mm down to clear it.
    const double half = r->pageSetup().printableMm().height() / 2 - 1;
    convocationHalf(r->titleBand(half), t, w, 0, std::move(upper));
    Band &footer = r->pageFooter(half);
    footer.line(QLineF(0, 1, w, 1), 0.1, Qt::gray);
    convocationHalf(footer, t, w, 4, std::move(lower));
    return r;
}

} // namespace

std::unique_ptr<Report> makeTQclubs(data::Table &clubs)
{
    auto r = std::make_unique<Report>(QStringLiteral("Liste des Clubs"), PageSetup::landscape().narrow());
    addStandardFrame(*r);
    r->setSource(&clubs);
    const auto f = [&clubs](const char *field) { return fieldOf(clubs, QString::fromUtf8(field)); };
    const QStringList person = {QStringLiteral("Téléphone"), QStringLiteral("Mail"),
                                QStringLiteral("Portable")};
    // Each person column stacks four texts, so a club takes 4 × 3.6 = 14.4 mm plus the 1 mm for
    // the rule.
    stackedColumns(
        *r,
        {{{QStringLiteral("Sigle")}, {f("Sigle du club")}, 14},
         {{QStringLiteral("Nom du club")}, {f("Nom")}, 40},
         {QStringList{QStringLiteral("Président")} + person,
          {f("President"), f("PresTelDom"), f("PresMail"), f("PresTelBur")},
          40},
         {{QStringLiteral("Ville")}, {f("Ville")}, 28},
         {QStringList{QStringLiteral("Secrétaire")} + person,
          {f("Correspondant"), f("CorresTelDom"), f("CorresMail"), f("CorresTelBur")},
          40},
         {{QStringLiteral("Salle"), QStringLiteral("Téléphone")}, {f("TerrainNom"), f("TerrainTel")}, 38},
         {QStringList{QStringLiteral("Trésorier")} + person,
          {f("Tresorier"), f("TresorTelDom"), f("TresorMail"), f("TresorTelBur")},
          40}},
        3.6);
    return r;
}

std::unique_ptr<Report> makeTQconvocs(data::Table &convocs)
{
    auto r =
        std::make_unique<Report>(QStringLiteral("Liste des convocations"), PageSetup::landscape().narrow());
    addStandardFrame(*r);
    r->setSource(&convocs);
    // Columns start with no title or width; both are set from `titles` below. The time columns
    // print through hhmm instead of the raw field.
    const auto f = [&convocs](const char *field) { return Column{{}, QString::fromUtf8(field), 0}; };
    const auto time = [&convocs](const char *field) {
        const QString name = QString::fromUtf8(field);
        return Column{{}, {}, 0, Qt::AlignLeft, [&convocs, name] { return hhmm(convocs, name); }};
    };
    // These titles match `cols` one for one and in order. The widths sum to 247, so "Date" gets
    // 17/247 of the band width.
    const std::pair<const char *, double> titles[] = {
        {"Date", 17},        {"Lieu du match", 28}, {"RDV", 10},         {"Catégorie", 20},
        {"Equipe", 17},      {"Départ", 11},        {"Responsable", 30}, {"Téléphone", 22},
        {"Lieu du RDV", 28}, {"Type terrain", 18},  {"Adversaire", 32},  {"H match", 14}};
    std::vector<Column> cols = {
        Column{{},
               {},
               0,
               Qt::AlignLeft,
               [&convocs] { return dateText(convocs, QStringLiteral("Date du match")); }},
        f("Lieu du match"),
        time("Heure de RDV"),
        f("Categorie"),
        f("Equipe"),
        time("Heure de depart"),
        f("Responsable 1"),
        f("Tel R1"),
        f("Lieu de RDV"),
        f("Type de terrain"),
        f("Adversaire"),
        time("Heure du match")};
    double total = 0;
    for (const auto &t : titles)
        total += t.second;
    // Indexing `titles` by the index of `cols` only works while both have twelve entries.
    for (std::size_t k = 0; k < cols.size(); ++k) {
        cols[k].title = QString::fromUtf8(titles[k].first);
        cols[k].width = titles[k].second * r->bandWidth() / total;
    }
    addColumns(*r, cols);
    return r;
}

std::unique_ptr<Report> makeTQEdconvoc(data::Table &convocs)
{
    const auto heading = [] { return QStringLiteral("CONVOCATION"); };
    // Both halves carry the same plain "CONVOCATION" heading.
    return halves(convocs, QStringLiteral("Convocation"), heading, heading);
}

std::unique_ptr<Report> makeTQEdconvoc2(data::Table &convocs, const QString &upper, const QString &lower)
{
    // Each half names its own person, so one page serves two people.
    return halves(
        convocs, QStringLiteral("Convocation nominative"),
        [upper] { return QStringLiteral("CONVOCATION pour ") + upper; },
        [lower] { return QStringLiteral("CONVOCATION pour ") + lower; });
}

std::unique_ptr<Report> makeTQEdconvoc3(data::Table &convocs, const QStringList &names)
{
    PageSetup setup = PageSetup::portrait();
    setup.narrow();
    auto r = std::make_unique<Report>(QStringLiteral("Convocation avec la liste des joueurs"), setup);
    const double w = r->bandWidth();
    convocationHalf(r->titleBand(136), convocs, w, 0, [] { return QStringLiteral("CONVOCATION"); });
    // The list band has an 8 mm heading and then 6 mm per name, and always keeps room for at least
    // one line. With five names, for example, it is 8 + 30 = 38 mm.
    Band &d = r->detail(8 + 6.0 * std::max<qsizetype>(1, names.size()));
    d.label(QStringLiteral("Liste des joueurs convoqués"), QRectF(0, 1, w, 6),
            TextStyle().size(12).bold().underline());
    for (int k = 0; k < names.size(); ++k)
        d.label(names.at(k), QRectF(10, 8 + 6.0 * k, w - 10, 6), TextStyle().size(11))
            .named(QStringLiteral("Joueur%1").arg(k + 1));
    d.setStretch(true);
    return r;
}

QList<std::pair<QString, QString>> convocationPairs(const QStringList &names)
{
    QList<std::pair<QString, QString>> pairs;
    // Names are paired two by two. An odd last name is paired with three spaces, so {A, B, C}
    // gives (A, B) and (C, "   "). An empty list gives no pairs.
    for (int k = 0; k < names.size(); k += 2)
        pairs.append({names.at(k), k + 1 < names.size() ? names.at(k + 1) : QStringLiteral("   ")});
    return pairs;
}

} // namespace corvane::competition
