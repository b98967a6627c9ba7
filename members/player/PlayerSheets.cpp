/*
 * Builds the two printed reports for a member: the full record sheet and the payment attestation.
 * It also supplies the check that decides whether an attestation may be made, and the
 * attestation's opening sentence. The sheet is laid out by a small local writer that keeps a
 * vertical cursor and a half-row column, so each section only calls group, pair, line or text in
 * order. The detail band's height is then taken from the writer's final cursor. The attestation
 * places its items in fixed rectangles of a title band, a detail band and a page footer. Both
 * reports read the member from the table's current record, so the table must be positioned on that
 * member before the call.
 */
#include "members/player/PlayerSheets.h"

#include "data/AppFolders.h"
#include "data/Table.h"
#include "members/fee/FeeCalculation.h"
#include "outputs/report/StandardFrame.h"

namespace corvane::members {

using namespace core::report;

namespace {

// Lays "caption value" pairs down a single-record sheet, group after group,
// in two columns of the printable width.
class SheetWriter {
public:
    // Holds a reference to the band, which must outlive the writer; width is the usable width in
    // the report's units, and the cursor starts at the top with no half row open.
    SheetWriter(Band &band, double width)
        : band_(band)
        , width_(width)
    {}

    // Closes any half-filled row first so the caption never overlaps a pair left in the left half,
    // then leaves 1.5 of gap; an empty caption gives only that gap. The caption box is 5.5 high
    // but the cursor moves 6.5, leaving 1 under its bottom rule.
    void group(const QString &caption)
    {
        closeRow();
        y_ += 1.5;
        if (!caption.isEmpty()) {
            band_.label(
                caption, QRectF(0, y_, width_, 5.5),
                TextStyle().bold().size(10).fill(QColor(232, 238, 246)).framed(TextStyle::Bottom, 0.2));
            y_ += 6.5;
        }
    }

    // One pair in the next half of the current row.
    void pair(const QString &caption, const QString &value, double captionWidth = 38)
    {
        // The row is split in two halves: column 0 puts the pair at x 0, column 1 at width/2. With
        // width 180 and the default caption width 38, a right-half pair has its caption at 90 and
        // its value at 128, 50 wide (90 - 38 - 2).
        const double half = width_ / 2;
        const double x = column_ * half;
        band_.label(caption, QRectF(x, y_, captionWidth, 4.5),
                    TextStyle().size(8.5).textColor(QColor(70, 70, 70)));
        band_.label(value, QRectF(x + captionWidth, y_, half - captionWidth - 2, 4.5), TextStyle().size(9));
        // The cursor moves only once the right half is filled; a pair left alone in the left half
        // waits until the next call that closes the row.
        if (++column_ == 2)
            closeRow();
    }

    // A pair on a whole line.
    void line(const QString &caption, const QString &value, double captionWidth = 38)
    {
        // Ends a pending half row so the line starts at the left margin on a row of its own;
        // unlike pair, it always advances 4.8 itself and leaves the column at 0.
        closeRow();
        band_.label(caption, QRectF(0, y_, captionWidth, 4.5),
                    TextStyle().size(8.5).textColor(QColor(70, 70, 70)));
        band_.label(value, QRectF(captionWidth, y_, width_ - captionWidth, 4.5), TextStyle().size(9));
        y_ += 4.8;
    }

    // A full-width item of the given height, returned so the caller can name it; with empty text
    // it is only vertical space, as in the loop that pushes the lower writer under the photo.
    Item &text(const QString &value, const TextStyle &style, double height = 4.8)
    {
        closeRow();
        Item &item = band_.label(value, QRectF(0, y_, width_, height), style);
        y_ += height;
        return item;
    }

    // Moves down only when a row has been started, so calling it twice, or on a fresh row, costs
    // no space.
    void closeRow()
    {
        if (column_ > 0)
            y_ += 4.8;
        column_ = 0;
    }

    // Lets two writers on the same band be lined up, and gives the band its final height.
    double y() const { return y_; }

private:
    Band &band_;
    double width_;
    double y_ = 0;
    int column_ = 0;
};

// The sheet prints ticks as French yes or no rather than as check marks.
QString ouiNon(data::Table &t, const QString &field)
{
    return t.asBool(field) ? QStringLiteral("Oui") : QStringLiteral("Non");
}

} // namespace

// The identity is written by a narrower writer next to a 30-by-38 photo at the top right, and
// everything else by a full-width writer that starts below both. The detail band is created at 250
// and cut down to what that writer used.
std::unique_ptr<Report> makeTQEditJoueur(data::Table &t, const QImage &photo, const data::Parametres &p)
{
    auto r = std::make_unique<Report>(QStringLiteral("Fiche du joueur"));
    addStandardFrame(*r, p);
    const double w = r->bandWidth();
    // Every value goes through the table's display text, so dates and money print as the table
    // formats them.
    auto s = [&t](const char *field) { return t.displayText(QString::fromUtf8(field)); };

    Band &d = r->detail(250);
    const double photoWidth = 30;
    // Without a photo nothing is placed, but the identity keeps its narrower width anyway.
    if (!photo.isNull())
        d.picture(photo, QRectF(w - photoWidth, 0, photoWidth, 38)).named(QStringLiteral("Photo"));

    // The identity sits beside the photo, so it keeps to the left of it.
    SheetWriter id(d, w - photoWidth - 4);
    id.text(s("Nom") + QLatin1Char(' ') + s("Prenom"), TextStyle().bold().size(13), 7);
    // The title line appears only when a title is stored; the record window shows that field only
    // for board members.
    if (!t.asString(QStringLiteral("Titre")).isEmpty())
        id.text(s("Titre"), TextStyle().italic().size(10), 5.5);
    // A 26-wide caption lets both identity columns fit in the narrowed width.
    id.pair(QStringLiteral("Né le"), s("Date de naissance"), 26);
    id.pair(QStringLiteral("à"), s("Lieu naissance"), 26);
    id.pair(QStringLiteral("Nationalité:"), s("Nationalite"), 26);
    id.pair(QStringLiteral("N° licence:"), s("Num license"), 26);
    id.pair(QStringLiteral("Catégorie:"), s("Categorie"), 26);
    id.pair(QStringLiteral("Equipe:"), s("Equipe"), 26);
    id.pair(QStringLiteral("Situation:"), s("Situation"), 26);
    id.pair(QStringLiteral("Surclassement:"), s("Surclassement"), 26);
    id.pair(QStringLiteral("Certificat médical:"), ouiNon(t, QStringLiteral("Certificat")), 26);
    // Nine pairs fill four rows and leave the certificate alone in the left half; closing the row
    // makes id.y() count that last row.
    id.closeRow();

    // This writer starts at 0 on the same band and is pushed down in steps of 1 until it passes
    // the larger of the identity's end and the photo's 38. For example, an identity ending at 40.3
    // stops it at 41.
    SheetWriter g(d, w);
    // Below the photo whatever the identity's length.
    while (g.y() < std::max(id.y(), photo.isNull() ? 0.0 : 38.0))
        g.text(QString(), TextStyle(), 1);

    g.group(QStringLiteral("Adresse:"));
    // A caption width of 0 gives the value the whole line.
    g.line(QString(), s("Adresse"), 0);
    // The second address line is printed only when it holds text, so an empty one takes no space.
    if (!t.asString(QStringLiteral("Adresse1")).isEmpty())
        g.line(QString(), s("Adresse1"), 0);
    g.line(QString(), s("Code postal") + QStringLiteral("  ") + s("Ville"), 0);
    g.pair(QStringLiteral("Tel:"), s("Tel"), 22);
    g.pair(QStringLiteral("Port:"), s("Port"), 22);
    g.pair(QStringLiteral("Fax / Tel. prof."), s("Fax"), 22);
    g.pair(QStringLiteral("E Mail:"), s("Mail"), 22);

    g.group(QStringLiteral("Personnes à prévenir:"));
    // Here the caption is the contact's name and the value the contact's telephone, with 50 left
    // for the name.
    g.pair(s("Nom prevenir 1"), s("Tel prevenir 1"), 50);
    g.pair(s("Nom prevenir 2"), s("Tel prevenir 2"), 50);

    g.group(QStringLiteral("Cotisation:"));
    // Six pairs fill exactly three rows, so the payer's line below starts with no half row
    // pending.
    g.pair(QStringLiteral("Réduction famille:"), ouiNon(t, QStringLiteral("Reduction")));
    g.pair(QStringLiteral("Demi tarif:"), ouiNon(t, QStringLiteral("Demi tarif")));
    g.pair(QStringLiteral("Cotisation:"), s("Cotisation"));
    g.pair(QStringLiteral("Compte:"), s("Compte"));
    g.pair(QStringLiteral("Date de paiement:"), s("Date de paiement"));
    g.pair(QStringLiteral("Payée:"), ouiNon(t, QStringLiteral("Paye")));
    g.line(QStringLiteral("Nom du payeur:"), s("Nom du payeur"));
    // Only instalments whose amount is above a default-constructed Money are printed, each on one
    // line. The line reads "Accompte 2:  <amount>   le <date>   Payé: Oui", with "   Compte:
    // <account>" added only when an account is stored.
    for (int k = 1; k <= 5; ++k) {
        const QString n = QString::number(k);
        if (t.asMoney(QStringLiteral("Accompte ") + n) <= data::Money())
            continue;
        g.closeRow();
        const QString account = t.displayText(QStringLiteral("Compte ") + n);
        g.line(QStringLiteral("Accompte ") + n + QLatin1Char(':'),
               t.displayText(QStringLiteral("Accompte ") + n) + QStringLiteral("   le ") +
                   t.displayText(QStringLiteral("Date accompte ") + n) + QStringLiteral("   Payé: ") +
                   ouiNon(t, QStringLiteral("Paye acc") + n) +
                   (account.isEmpty() ? QString() : QStringLiteral("   Compte: ") + account));
    }
    // Prints the stored remaining due, whereas attestationRefusal recomputes it from the payments.
    g.line(QStringLiteral("Montant restant dû:"), s("Restant du"));

    g.group(QStringLiteral("Equipement:"));
    // Each entry pairs a tick field with its size field; captions below hold the printed words in
    // the same order. Both arrays must keep six entries to match the loop bound.
    const std::pair<const char *, const char *> items[] = {{"Survetement", "Taille survetement"},
                                                           {"Maillot", "Taille maillot"},
                                                           {"Short", "Taille short"},
                                                           {"Chaussures", "Taille chaussures"},
                                                           {"Chaussettes", "Taille chaussette"},
                                                           {"Gants", "Taille gants"}};
    const char *captions[] = {"Survêtement:", "Maillot:", "Short:", "Chaussures:", "Chaussettes:", "Gants:"};
    for (int k = 0; k < 6; ++k) {
        // The size is appended only when stored, so a tick without a size prints just "Oui" or
        // "Non".
        const QString size = s(items[k].second);
        g.pair(QString::fromUtf8(captions[k]),
               ouiNon(t, QString::fromUtf8(items[k].first)) +
                   (size.isEmpty() ? QString() : QStringLiteral("   Taille: ") + size));
    }

    g.group(QStringLiteral("Infos supplémentaires:"));
    g.pair(QStringLiteral("Date d'entrée au club:"), s("Date entree"));
    g.pair(QStringLiteral("Date de sortie du club:"), s("Date sortie"));
    g.pair(QStringLiteral("Avoir en cours:"), ouiNon(t, QStringLiteral("Avoir")));
    g.pair(QStringLiteral("Dette en cours:"), ouiNon(t, QStringLiteral("Dette")));
    g.line(QStringLiteral("Commentaires:"), s("Commentaires"));
    // Long captions get 44 so they are not cut.
    g.pair(QStringLiteral("Autorisation parentale:"), ouiNon(t, QStringLiteral("Autorisation parentale")),
           44);
    g.pair(QStringLiteral("Autorisation publication Web:"),
           ouiNon(t, QStringLiteral("Autorisation publ Web")), 44);
    // The educator's licence line appears only for educators, as the record window shows that
    // field only then.
    if (t.asBool(QStringLiteral("Educateur")))
        g.line(QStringLiteral("N° de licence éducateur ou dirigeant: "), s("Num licence educateur"), 58);
    g.pair(QStringLiteral("Numéro maillot:"), s("Num maillot"));
    g.pair(QStringLiteral("Disponibilité:"), s("Dispo"));
    g.pair(QStringLiteral("Main:"), s("Pied"));
    g.pair(QStringLiteral("Etudiant:"), ouiNon(t, QStringLiteral("Etudiant")));
    g.closeRow();
    g.line(QStringLiteral("Simple:"), s("Classement S") + QStringLiteral("      Double: ") +
                                          s("Classement D") + QStringLiteral("      Mixte: ") +
                                          s("Classement DM"));

    g.group(QStringLiteral("Sanctions:"));
    // The end date is added after the tick only when one is stored.
    g.pair(QStringLiteral("Suspendu:"), ouiNon(t, QStringLiteral("Suspension")) +
                                            (t.isNull(QStringLiteral("Date suspension"))
                                                 ? QString()
                                                 : QStringLiteral(" jusqu'au ") + s("Date suspension")));
    // Four pairs fill two rows, so the mutation heading starts on a clean row.
    g.pair(QStringLiteral("Nb de matchs suspension:"), s("Nb matchs"), 44);
    g.pair(QStringLiteral("Nb jaunes:"), s("Nb jaunes"));
    g.pair(QStringLiteral("Nb rouges:"), s("Nb rouges"));

    g.group(QStringLiteral("Mutation:"));
    g.pair(QStringLiteral("Joueur muté:"), ouiNon(t, QStringLiteral("Mutation")));
    g.pair(QStringLiteral("Département origine:"), s("Departement origine"));
    g.pair(QStringLiteral("Club d'origine:"), s("Sigle club origine"));
    // The three mutation pairs leave the right half of the last row empty; closing it lets the
    // spacer below start under that row.
    g.closeRow();

    // A 4-high gap, then the right-aligned date of the last change, named so it can be found in
    // the report by that name.
    g.text(QString(), TextStyle(), 4);
    g.text(QStringLiteral("Dernière modification de la fiche le ") + s("Date modification"),
           TextStyle().italic().size(8).align(Qt::AlignRight))
        .named(QStringLiteral("DerniereModification"));
    // The band ends right after the last line, whatever the lines that were skipped.
    d.setHeight(g.y());
    return r;
}

// Returns empty as soon as the paid tick is set; otherwise it asks the fee calculation for the
// due. A due not above a default-constructed Money also allows the attestation. Any other due
// gives the French message with the name, first name and the formatted amount; the \r breaks the
// line when shown.
QString attestationRefusal(const data::Table &t)
{
    if (t.asBool(QStringLiteral("Paye")))
        return {};
    // The stored remaining due may lag behind the ticks; the payments decide.
    const data::Money due = fee::remainingDue(t);
    if (due <= data::Money())
        return {};
    return QStringLiteral("La cotisation de ") + t.asString(QStringLiteral("Nom")) + QLatin1Char(' ') +
           t.asString(QStringLiteral("Prenom")) +
           QStringLiteral(" n'est pas entièrement réglée (reste dû : ") + due.format() +
           QStringLiteral(").\rL'attestation de paiement ne peut être délivrée qu'une fois la cotisation "
                          "payée.");
}

// The signatory's name is trimmed; the title and the club's name are inserted as stored.
QString phraseAttestation(const data::Parametres &p)
{
    // The club's name completes "du club de Badminton".
    return QStringLiteral("Je soussigné, ") + p.signataire.trimmed() + QStringLiteral(" , ") +
           p.titreSignataire + QStringLiteral(" du club de Badminton ") + p.proprietaire +
           QStringLiteral(
               ", certifie que la personne désignée ci-dessous est inscrite pour l'activité Badminton "
               "dans notre club.");
}

// The title band holds the logo at 35 by 30 in the top left when one exists, with the identity and
// season text from x 38 to its right and the title centred at 42. The detail band holds the
// wrapped sentence, the member centred between 20 and w - 20, the fee, the closing formula and, on
// the right half, the place and the day formatted as dd/MM/yyyy. The footer puts the version text
// in the left 45 and the registration line centred in the middle, leaving 45 on each side. The
// payment check is attestationRefusal's, which the caller runs first.
std::unique_ptr<Report> makeTQAttestation(data::Table &t, const QImage &logo, const data::Parametres &p,
                                          const QDate &jour)
{
    auto r = std::make_unique<Report>(QStringLiteral("ATTESTATION DE PAIEMENT"));
    const double w = r->bandWidth();

    Band &title = r->titleBand(62);
    if (!logo.isNull())
        title.picture(logo, QRectF(0, 0, 35, 30)).named(QStringLiteral("Logo"));
    title.label(p.identiteClub, QRectF(38, 4, w - 38, 6), TextStyle().bold().size(10))
        .named(QStringLiteral("Identite"));
    title.label(saisonText(p), QRectF(38, 12, w - 38, 6), TextStyle().size(10)).named(SaisonLabel);
    title.label(r->title(), QRectF(0, 42, w, 12), TextStyle().bold().size(18).align(Qt::AlignHCenter))
        .named(TitreLabel);

    Band &d = r->detail(150);
    d.label(phraseAttestation(p), QRectF(0, 10, w, 20),
            TextStyle().size(11).align(Qt::AlignLeft | Qt::AlignTop))
        .named(QStringLiteral("Phrase"))
        .wrapped();
    d.label(t.asString(QStringLiteral("Nom")) + QLatin1Char(' ') + t.asString(QStringLiteral("Prenom")),
            QRectF(20, 40, w - 40, 9), TextStyle().bold().size(14).align(Qt::AlignHCenter))
        .named(QStringLiteral("Membre"));
    d.label(QStringLiteral("Cotisation:"), QRectF(20, 55, 35, 7), TextStyle().size(11));
    d.label(t.displayText(QStringLiteral("Cotisation")), QRectF(55, 55, 60, 7), TextStyle().bold().size(11))
        .named(QStringLiteral("Cotisation"));
    d.label(QStringLiteral("Délivrée pour faire valoir ce que de droit."), QRectF(0, 75, w, 7),
            TextStyle().size(11));
    d.label(p.ville + QStringLiteral(", le ") + QLocale().toString(jour, QStringLiteral("dd/MM/yyyy")),
            QRectF(w / 2, 95, w / 2, 7), TextStyle().size(11))
        .named(QStringLiteral("Lieu"));

    Band &footer = r->pageFooter(8);
    footer.line(QLineF(0, 1.5, w, 1.5), 0.3);
    footer.label(data::VersionText, QRectF(0, 2.5, 45, 5), TextStyle().size(8).bold().italic())
        .named(VersionLabel);
    footer
        .label(p.ligneEnregistrement, QRectF(45, 2.5, w - 90, 5), TextStyle().size(8).align(Qt::AlignHCenter))
        .named(DdjsLabel);
    return r;
}

} // namespace corvane::members
