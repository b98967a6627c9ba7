/*
 * Builds the three printed reports of the follow-up: the grouped member list over a TableListe
 * cursor, a one-page reminder letter, and the birthday list as columns. Each report gets the
 * standard frame from the parameters first, then its bands. The Row helper lays caption and field
 * cells left to right on one line of a band. Cells that compute text from the cursor hold a
 * pointer to the table, so the table must outlive the report.
 */
#include "members/followup/FollowUpReports.h"

#include "data/Table.h"
#include "outputs/report/StandardFrame.h"

namespace corvane::members::followup {

using namespace core::report;

namespace {

// Shared eight-point styles: kValue for field values and the italic kCaption for captions.
const TextStyle kValue = TextStyle().size(8).pad(0.5);
const TextStyle kCaption = TextStyle().size(8).italic().pad(0.5);

// A row of caption / field pairs laid from the left at height `y`.
class Row {
public:
    Row(Band &band, double y)
        : band_(band)
        , y_(y)
    {}
    // An empty field name adds nothing and leaves the position where it was; the grouped-by-name
    // layout relies on this to drop its second name column.
    Row &field(const QString &f, double width, Qt::Alignment align = Qt::AlignLeft)
    {
        if (f.isEmpty())
            return *this;
        band_.field(f, QRectF(x_, y_, width, 4.5), TextStyle(kValue).align(align));
        // Each cell moves the next one right by its own width; every cell in a row is 4.5 high.
        x_ += width;
        return *this;
    }
    Row &caption(const QString &text, double width)
    {
        band_.label(text, QRectF(x_, y_, width, 4.5), kCaption);
        x_ += width;
        return *this;
    }
    Row &computed(std::function<QString()> text, double width)
    {
        // The callback is run when the report draws the cell, so it reads the record the table
        // cursor is on at that moment.
        band_.computed(std::move(text), QRectF(x_, y_, width, 4.5), kValue);
        x_ += width;
        return *this;
    }

private:
    Band &band_;
    double y_;
    // Cells start 2 in from the band's left edge.
    double x_ = 2;
};

} // namespace

std::unique_ptr<Report> makeTQtableliste(data::Table &t, Liste sorte, const QString &titre, const Tri &tri,
                                         const data::Parametres &p)
{
    auto r = std::make_unique<Report>(titre, PageSetup::portrait());
    addStandardFrame(*r, p);
    r->setSource(&t);
    // The item renamed below is the season label that addStandardFrame() put on the report; its
    // text becomes "Saison: " followed by the season.
    if (sorte == Liste::Certificats || sorte == Liste::Autorisations) {
        // These lists name the season alone, not the club.
        Item *saison = r->item(SaisonLabel);
        saison->name = QStringLiteral("SaisonSeule");
        saison->text = QStringLiteral("Saison: ") + p.saison;
    }
    // Each change in the sort's group field opens a header band 7 high showing that field.
    Band &header = r->addGroup(tri.groupe, 7);
    header.field(tri.groupe, QRectF(0, 1, r->bandWidth(), 5.5), groupHeaderStyle());

    // Every list except the certificates prints a third row with address and contacts, which makes
    // the detail band 15 high instead of 10.
    const bool adresse = sorte != Liste::Certificats;
    Band &detail = r->detail(adresse ? 15 : 10);
    // Grouped on the family name, the header already carries it.
    const bool parNom = tri.groupe == QLatin1String("Nom");
    Row(detail, 0.5)
        .field(parNom ? QStringLiteral("Prenom") : QStringLiteral("Nom"), 30)
        .field(parNom ? QString() : QStringLiteral("Prenom"), parNom ? 0 : 25)
        .field(QStringLiteral("Date de naissance"), 18)
        .field(QStringLiteral("Categorie"), 25)
        .field(QStringLiteral("Equipe"), 20)
        .caption(QStringLiteral("N° licence:"), 15)
        .field(QStringLiteral("Num license"), 22);
    Row(detail, 5)
        .caption(QStringLiteral("Cotisation:"), 15)
        .field(QStringLiteral("Cotisation"), 18, Qt::AlignRight)
        .caption(QStringLiteral("Payée:"), 10)
        .field(QStringLiteral("Paye"), 8)
        .field(QStringLiteral("Date de paiement"), 18)
        .caption(QStringLiteral("Restant dû:"), 16)
        .field(QStringLiteral("Restant du"), 18, Qt::AlignRight)
        .caption(QStringLiteral("certificat médical:"), 25)
        .field(QStringLiteral("Certificat"), 8)
        .caption(QStringLiteral("Surclassement:"), 23)
        .field(QStringLiteral("Surclassement"), 18);
    if (adresse) {
        data::Table *table = &t;
        Row(detail, 9.5)
            .computed(
                [table] {
                    // Empty address lines are removed, so no doubled ", " separators appear
                    // between the parts.
                    QStringList parts{table->asString(QStringLiteral("Adresse")),
                                      table->asString(QStringLiteral("Adresse1")),
                                      table->asString(QStringLiteral("Code postal")) + QLatin1Char(' ') +
                                          table->asString(QStringLiteral("Ville"))};
                    parts.removeAll(QString());
                    return parts.join(QStringLiteral(", ")).trimmed();
                },
                75)
            .caption(QStringLiteral("Tel:"), 7)
            .field(QStringLiteral("Tel"), 22)
            .caption(QStringLiteral("Port:"), 8)
            .field(QStringLiteral("Port"), 22)
            .caption(QStringLiteral("Mail:"), 8)
            .field(QStringLiteral("Mail"), r->bandWidth() - 144);
    }
    // A thin gray rule 0.3 above the bottom of each detail band separates the members.
    detail.line(QLineF(0, detail.height() - 0.3, r->bandWidth(), detail.height() - 0.3), 0.1, Qt::gray);
    // Only the unpaid list ends with a summary band, which holds the sum of Restant du over the
    // table.
    if (sorte == Liste::Impayes) {
        Band &total = r->summary(9);
        data::Table *table = &t;
        total.computed(
            [table] {
                return QStringLiteral("Total des impayés: ") +
                       table->sum(QStringLiteral("Restant du")).all.format();
            },
            QRectF(0, 2, r->bandWidth(), 6), TextStyle().size(10).bold().align(Qt::AlignRight));
    }
    return r;
}

std::unique_ptr<Report> makeTQRelance(const LettreRelance &l, const QImage &code, const data::Parametres &p)
{
    // The letter's "\r" are line breaks on paper.
    const auto lines = [](QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    auto r = std::make_unique<Report>(l.titre, PageSetup::portrait());
    addStandardFrame(*r, p);
    const double w = r->bandWidth();
    // The letter is a single detail band of 225, with fixed positions: recipient on the right half
    // at 12, place and date at 42, body from 55 to 135, payments from 150 and the code from 183.
    Band &page = r->detail(225);
    const TextStyle body = TextStyle().size(10).align(Qt::AlignLeft | Qt::AlignTop);
    page.label(p.identiteClub, QRectF(0, 0, w, 5), TextStyle().size(8).italic());
    page.label(lines(l.destinataire), QRectF(w / 2, 12, w / 2, 26), body).wrapped();
    page.label(l.categorie, QRectF(0, 12, w / 2 - 5, 5), body);
    page.label(l.lieuDate, QRectF(w / 2, 42, w / 2, 5), body);
    page.label(lines(l.corps), QRectF(0, 55, w, 80), TextStyle(body).size(10.5)).wrapped();
    page.label(QStringLiteral("Pour infos:"), QRectF(0, 140, 60, 5), TextStyle(body).bold());
    page.label(QStringLiteral("Versements déjà effectués:"), QRectF(0, 145, 70, 5), body);
    page.label(l.versements.join(QLatin1Char('\n')), QRectF(5, 150, 75, 30), TextStyle(body).size(9))
        .wrapped();
    page.label(l.signataire, QRectF(w - 70, 150, 70, 5), TextStyle(body).bold().align(Qt::AlignHCenter));
    // A null image leaves out both the code and the sentence that explains it.
    if (!code.isNull()) {
        page.picture(code, QRectF(0, 183, 38, 38));
        page.label(QStringLiteral("Pour régler par virement, scannez ce code avec l'application de votre "
                                  "banque : le virement de ") +
                       l.reste + QStringLiteral(" se remplit tout seul (référence « ") + l.remise +
                       QStringLiteral(" »)."),
                   QRectF(42, 190, w - 42, 20), TextStyle(body).size(9))
            .wrapped();
    }
    return r;
}

std::unique_ptr<Report> makeTQanniversaire(data::Table &t, const QString &titre, const data::Parametres &p)
{
    auto r = std::make_unique<Report>(titre, PageSetup::portrait());
    addStandardFrame(*r, p);
    r->setSource(&t);
    const double w = r->bandWidth();
    // The name column takes whatever the four fixed columns leave: they use 15+35+35+35 = 120, so
    // w minus 120 fills the band.
    addColumns(*r, {{QStringLiteral("Nom, prénom"), QStringLiteral("Nom"), w - 120},
                    {QStringLiteral("Age"), QStringLiteral("Age"), 15, Qt::AlignHCenter},
                    {QStringLiteral("Date naissance"), QStringLiteral("Date"), 35, Qt::AlignHCenter},
                    {QStringLiteral("Signe"), QStringLiteral("Signe"), 35},
                    {QStringLiteral("Mois"), QStringLiteral("Nom du mois"), 35}});
    return r;
}

} // namespace corvane::members::followup
