/*
 * Builds the printed sheets and lists of the equipment windows on the report library. Each make
 * function creates a Report with its page setup, adds bands and places labels, fields, pictures,
 * lines or computed text on them in millimetres, then hands the report to the caller. Every
 * function but makeTQcles adds the standard frame first. The sheets share captionLines, which lays
 * caption and field pairs down a detail band and returns the next free height; the caller places
 * whatever follows there (the photo, the keys, the signature box).
 */
#include "equipment/Reports.h"

#include "data/Query.h"
#include "data/Table.h"
#include "equipment/Premises.h"
#include "outputs/report/StandardFrame.h"
#include "outputs/report/TableReport.h"

namespace corvane::equipment {

using namespace core::report;

namespace {

// "Caption: value" lines down a sheet, from `top`, a line every `step` mm.
double captionLines(Band &band, data::Table &t, const QList<std::pair<QString, QString>> &lines, double top,
                    double captionWidth, double step = 8)
{
    // The fields end at a fixed 190 mm, not at the band's width. With a captionWidth of 55, a
    // field starts at 57 and is 133 wide.
    const double width = 190;
    for (const auto &[caption, field] : lines) {
        // Each box is `step - 2` high, so 2 mm stay free between lines. The default step of 8
        // gives 6 mm boxes.
        band.label(caption, QRectF(0, top, captionWidth, step - 2), TextStyle().size(10).bold());
        // The field is bound to `t` itself, so it needs no report source. It is set to wrap within
        // its box.
        band.field(field, QRectF(captionWidth + 2, top, width - captionWidth - 2, step - 2),
                   TextStyle().size(10), &t)
            .wrapped();
        top += step;
    }
    // This is the top of the line after the last one. For example, eleven lines from 5 at a step
    // of 8 give 5 + 88 = 93.
    return top;
}

} // namespace

// Prints every supplier on two stacked 5 mm lines under a two-line header.
std::unique_ptr<Report> makeTQfournisseurs(data::Table &fournisseurs)
{
    auto r =
        std::make_unique<Report>(QStringLiteral("Liste des fourniseurs"), PageSetup::landscape().narrow());
    addStandardFrame(*r);
    // The fields of the detail band below are given no table of their own, so they read from this
    // source.
    r->setSource(&fournisseurs);
    // A column: its heading(s) and the field(s) under them, one a line.
    struct Column {
        QStringList headings, fields;
        double width;
    };
    const Column columns[] = {
        {{QStringLiteral("Nom")}, {QStringLiteral("Nom")}, 45},
        {{QStringLiteral("Adresse")}, {QStringLiteral("Adresse1"), QStringLiteral("Adresse2")}, 45},
        {{QStringLiteral("Code postal")}, {QStringLiteral("Code postal")}, 17},
        {{QStringLiteral("Ville")}, {QStringLiteral("Ville")}, 32},
        {{QStringLiteral("Téléphone"), QStringLiteral("Portable")},
         {QStringLiteral("Tel"), QStringLiteral("Port")},
         25},
        {{QStringLiteral("FAX"), QStringLiteral("Mail")},
         {QStringLiteral("Fax"), QStringLiteral("Mail")},
         45},
        {{QStringLiteral("% réduc")}, {QStringLiteral("Pourcentage")}, 13},
        {{QStringLiteral("Minimum commande")}, {QStringLiteral("Mini de commande")}, 20},
        {{QStringLiteral("Délai de livraison")}, {QStringLiteral("Delai livraison")}, 15},
        {{QStringLiteral("Commentaires")}, {QStringLiteral("Commentaires")}, 24},
    };
    // Both bands are 10 mm high, which is room for two 5 mm lines.
    Band &head = r->columnHeader(10);
    Band &detail = r->detail(10);
    // The widths above are proportions, not millimetres. They add up to 281, and each is scaled by
    // room / 281 so the columns fill the band exactly. A 562 mm band would double each one.
    const double room = r->bandWidth();
    double total = 0;
    for (const Column &c : columns)
        total += c.width;
    double x = 0;
    for (const Column &c : columns) {
        const double w = c.width * room / total;
        // The headings of a column share the header's 10 mm. One heading takes all of it, and two
        // take 5 mm each, at 0 and at 5.
        for (int k = 0; k < c.headings.size(); ++k)
            head.label(c.headings.at(k), QRectF(x, k * 10.0 / c.headings.size(), w, 10.0 / c.headings.size()),
                       columnTitleStyle());
        // The fields of a column stack 5 mm apart, so Adresse2 prints under Adresse1 and Mail
        // under Fax.
        for (int k = 0; k < c.fields.size(); ++k)
            detail.field(c.fields.at(k), QRectF(x, k * 5.0, w, 5), columnFieldStyle());
        x += w;
    }
    // A grey rule at the foot of each 10 mm record separates one supplier from the next.
    detail.line(QLineF(0, 10, room, 10), 0.1, Qt::gray);
    return r;
}

// No source is set: the fields read whatever record `materiels` is on when the report prints.
std::unique_ptr<Report> makeTQEditMateriel(data::Table &materiels, const QImage &photo)
{
    auto r = std::make_unique<Report>(QStringLiteral("Fiche de matériel"), PageSetup::portrait());
    addStandardFrame(*r);
    Band &d = r->detail(250);
    // The lines start at 5 with a 55 mm caption column. Eleven lines at 8 mm end at 93.
    const double bottom = captionLines(d, materiels,
                                       {{QStringLiteral("Désignation du matériel:"), QStringLiteral("Nom")},
                                        {QStringLiteral("Catégorie:"), QStringLiteral("Categorie")},
                                        {QStringLiteral("Type de matériel:"), QStringLiteral("Type")},
                                        {QStringLiteral("Marque:"), QStringLiteral("Marque")},
                                        {QStringLiteral("Couleur:"), QStringLiteral("Couleur")},
                                        {QStringLiteral("Stock départ:"), QStringLiteral("Stock depart")},
                                        {QStringLiteral("Stock actuel:"), QStringLiteral("Stock actuel")},
                                        {QStringLiteral("Fournisseur:"), QStringLiteral("Fournisseur")},
                                        {QStringLiteral("Taille:"), QStringLiteral("Taille")},
                                        {QStringLiteral("Nb prêtés:"), QStringLiteral("Nb pretes")},
                                        {QStringLiteral("Commentaires:"), QStringLiteral("Commentaires")}},
                                       5, 55);
    // The photo goes 5 mm under the last line, from 98 to 218. That is within the 250 mm band, and
    // an empty image leaves the space blank.
    if (!photo.isNull())
        d.picture(photo, QRectF(0, bottom + 5, 120, 120)).named(QStringLiteral("Photo"));
    return r;
}

std::unique_ptr<Report> makeTQLocaux(data::Table &locaux, data::Session &session)
{
    auto r = std::make_unique<Report>(QStringLiteral("Fiche de local"), PageSetup::portrait());
    addStandardFrame(*r);
    r->setSource(&locaux);
    Band &header = r->pageHeader(12);
    header.label(QStringLiteral("Fiche de local"), QRectF(0, 2, r->bandWidth(), 8),
                 TextStyle().size(14).bold().align(Qt::AlignHCenter));
    const double footer = r->pageFooter().height();
    const double title = r->titleBand().height();
    // A premises fills its page, so the next one starts on a page of its own.
    Band &d = r->detail(r->pageSetup().printableMm().height() - footer - title - header.height() - 1);
    // Four lines from 2 at 8 mm end at 34, where the keys list begins.
    const double top = captionLines(
        d, locaux,
        {{QStringLiteral("Local:"), QStringLiteral("Local")},
         {QStringLiteral("Responsable:"), QStringLiteral("Responsable")},
         {QStringLiteral("Nombre de clés disponibles:"), QStringLiteral("Nombre totale de cles")},
         {QStringLiteral("Commentaires:"), QStringLiteral("Commentaires")}},
        2, 60);
    // The lambda captures `locaux` and `session` by reference, so both must outlive the report.
    // Each time it is evaluated, it queries the keys of the premises the cursor is on at that
    // moment.
    d.computed(
         [&locaux, &session] {
             QStringList lines;
             for (const data::Record &key :
                  data::Query(session, Cles)
                      .where(QStringLiteral("Local"), locaux.asString(QStringLiteral("Local")))
                      .records())
                 lines.append(
                     QStringLiteral("N° de clé: %1    Détenteur: %2    Date de remise: %3    Nombre de clés "
                                    "remises: %4")
                         .arg(key.asString(QStringLiteral("Numero cle")),
                              key.asString(QStringLiteral("Detenteur")),
                              key.asDate(QStringLiteral("Date de remise"))
                                  .toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(key.asInt(QStringLiteral("Nombre"))));
             return lines.join(QLatin1Char('\n'));
         },
         QRectF(0, top + 4, r->bandWidth(), d.height() - top - 6),
         TextStyle().size(10).align(Qt::AlignLeft | Qt::AlignTop))
        .named(QStringLiteral("Cles"))
        .wrapped();
    return r;
}

// This one has neither a standard frame nor a source: its fields read the current record of
// `cles`.
std::unique_ptr<Report> makeTQcles(data::Table &cles)
{
    // 210 mm across and 148 mm down: an A5 sheet lying on its side.
    PageSetup setup;
    setup.pageSize = QPageSize(QPageSize::A5);
    setup.orientation = QPageLayout::Landscape;
    setup.margins(100, 100, 100, 100);
    auto r = std::make_unique<Report>(QStringLiteral("FICHE DE CLE"), setup);
    Band &d = r->detail(r->pageSetup().printableMm().height() - 1);
    d.label(QStringLiteral("FICHE DE CLE"), QRectF(0, 0, r->bandWidth(), 10),
            TextStyle().size(16).bold().align(Qt::AlignHCenter))
        .named(TitreLabel);
    // Six lines from 16 under the 10 mm title, with a 95 mm caption column for the long date
    // caption, end at 64.
    const double bottom =
        captionLines(d, cles,
                     {{QStringLiteral("Référence de la clé:"), QStringLiteral("Numero cle")},
                      {QStringLiteral("Local:"), QStringLiteral("Local")},
                      {QStringLiteral("Clé détenue par:"), QStringLiteral("Detenteur")},
                      {QStringLiteral("Nombre de clés remises:"), QStringLiteral("Nombre")},
                      {QStringLiteral("La remise de la (ou des) clé(s) a été faite le:"),
                       QStringLiteral("Date de remise")},
                      {QStringLiteral("Commentaires:"), QStringLiteral("Commentaires")}},
                     16, 95);
    // The signature caption sits 4 mm under the last line, at 68 with six lines. Its 90 × 22 mm
    // box starts just right of the 40 mm caption.
    d.label(QStringLiteral("Signature:"), QRectF(0, bottom + 4, 40, 6), TextStyle().size(10).bold());
    d.rectangle(QRectF(42, bottom + 4, 90, 22), 0.2);
    return r;
}

std::unique_ptr<Report> makeTQmatDotation(data::Table &dotations, const QStringList &totals)
{
    // Each column gives a field, its heading and its width. Where the heading is empty, the
    // library's default heading applies.
    auto r = makeTableReport(dotations,
                             {{QStringLiteral("Categorie"), QStringLiteral("Catégorie"), 25},
                              {QStringLiteral("Equipe"), {}, 15},
                              {QStringLiteral("Materiel"), QStringLiteral("Désignation du matériel"), 30},
                              {QStringLiteral("Taille"), {}, 10},
                              {QStringLiteral("Nb joueurs dotes"), QStringLiteral("Nb joueurs dotés"), 12}},
                             QStringLiteral("Liste des effets en dotation sur les fiches \"Joueur\""));
    Band &footer = r->pageFooter();
    const double top = footer.height();
    // The footer grows by 12 mm under its old contents, and the totals go in that added strip.
    footer.setHeight(top + 12);
    const double w = r->bandWidth() / 4;
    // The totals run four to a row on 5 mm rows. Total 5 (k = 5) lands in column 1 of row 1, at
    // top + 6. Two rows use 11 of the 12 mm.
    for (int k = 0; k < totals.size(); ++k)
        footer.label(totals.at(k), QRectF((k % 4) * w, top + 1 + (k / 4) * 5, w, 5), TextStyle().size(8))
            .named(QStringLiteral("Total%1").arg(k));
    return r;
}

} // namespace corvane::equipment
