/*
 * Works out, for each member and season, which registration pieces his age category's rule asks
 * for and whether each is present, missing or to be renewed. It also renders those states as text,
 * rebuilds the `Dossiers` table from the active members of `Joueurs`, and carries files forward at
 * season closing. `evalue` turns a `Membre` read from `Joueurs` into a `Dossier`, and the text
 * helpers turn that into cells. `Regles` bundles both category tables, the stored rules, the
 * season year and a photo lookup, so each member's rule comes from his sex and birth date.
 */
#include "members/dossiers/Dossier.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"

#include <QCollator>

#include <algorithm>

namespace corvane::members::dossiers {

namespace {

// Member table read by both remplitDossiers and reporteDossiers.
const QString Joueurs = QStringLiteral("Joueurs");

// The enum's order is the array's index order, so Piece values map directly onto 0 to
// NombrePieces-1.
void set(Dossier &d, Piece p, Etat e)
{
    d.pieces[size_t(p)] = e;
}

// The seasons a certificate covers: from the season of its date; one given
// without a date counts for this season only.
int derniereSaisonCouverte(const data::RegleDossier &regle, const Membre &m, int annee)
{
    // Worked example: a certificate dated 15 September 2023 falls in season 2024, and with
    // validite 3 it covers up to 2024 + 3 - 1 = 2026. Neither date nor tick gives 0, which evalue
    // then treats as not valid.
    if (m.dateCertificat.isValid())
        return saisonDe(m.dateCertificat) + regle.validite - 1;
    return m.certificat ? annee : 0;
}

// A certificate of an earlier season still valid: the in-between seasons.
bool entreDeuxCertificats(const Membre &m, int annee)
{
    // An undated certificate is never in between, so a ticked certificate without a date never
    // brings in the questionnaire under EntreCertificats.
    return m.dateCertificat.isValid() ? saisonDe(m.dateCertificat) < annee : false;
}

bool adulteDansSaTable(const QList<CategorieAge> &categories, const QString &categorie)
{
    // Only the seventh and eighth entries are checked; a table with fewer than seven categories
    // has no adult category.
    for (qsizetype k = 6; k < 8 && k < categories.size(); ++k) {
        if (categories.at(k).nom == categorie)
            return true;
    }
    return false;
}

// Shared by both membreDe overloads: Record and Table expose the same typed accessors by field
// name, so one template reads either. The licence is trimmed so a blank number counts as absent.
template <typename Source> Membre lit(const Source &s, bool photo)
{
    return {.naissance = s.asDate(QStringLiteral("Date de naissance")),
            .sexe = s.asString(QStringLiteral("Sexe")),
            .certificat = s.asBool(QStringLiteral("Certificat")),
            .dateCertificat = s.asDate(QStringLiteral("Date certificat")),
            .dateQuestionnaire = s.asDate(QStringLiteral("Date questionnaire")),
            .autorisation = s.asBool(QStringLiteral("Autorisation parentale")),
            .restantDu = s.asMoney(QStringLiteral("Restant du")),
            .licence = s.asString(QStringLiteral("Num license")).trimmed(),
            .photo = photo};
}

} // namespace

int saisonDe(const QDate &date)
{
    // Worked example: 15 September 2023 and 30 June 2024 both give 2024; 1 July 2024 gives 2025.
    return date.month() >= 7 ? date.year() + 1 : date.year();
}

QList<Piece> Dossier::manquantes() const
{
    QList<Piece> out;
    // Walks the pieces in enum order, so the summary and the letter list missing pieces from
    // Certificat to Photo.
    for (int k = 0; k < NombrePieces; ++k) {
        if (pieces[size_t(k)] == Etat::Manquant)
            out.append(Piece(k));
    }
    return out;
}

bool Dossier::aRenouveler() const
{
    // In evalue only the certificate can take ARenouveler, so this one check covers the whole
    // file.
    return etat(Piece::Certificat) == Etat::ARenouveler;
}

Dossier evalue(const data::RegleDossier &regle, const Membre &m, int annee)
{
    // pieces is value-initialised, so every piece starts at NonDemande, the first enumerator, and
    // keeps it when the rule does not ask for it.
    Dossier d;
    const auto donne = [](bool present) { return present ? Etat::Present : Etat::Manquant; };
    bool certificatValable = false;
    if (regle.certificat) {
        // With annee 2025: covered through 2026 gives Present, through 2025 gives ARenouveler,
        // through 2024 or 0 gives Manquant. certificatValable is reused by the questionnaire
        // below.
        const int derniere = derniereSaisonCouverte(regle, m, annee);
        certificatValable = derniere >= annee;
        set(d, Piece::Certificat,
            !certificatValable  ? Etat::Manquant
            : derniere == annee ? Etat::ARenouveler
                                : Etat::Present);
    }
    // A questionnaire counts when its own season is annee or later; one dated in a past season
    // counts as not given.
    const bool questionnaireDeLaSaison =
        m.dateQuestionnaire.isValid() && saisonDe(m.dateQuestionnaire) >= annee;
    switch (regle.questionnaire) {
    case data::Questionnaire::Jamais:
        break;
    case data::Questionnaire::ChaqueSaison:
        set(d, Piece::Questionnaire, donne(questionnaireDeLaSaison));
        break;
    case data::Questionnaire::EntreCertificats:
        // Asked only while an earlier season's certificate still covers
        // this one; a missing certificate is what the file lacks.
        if (regle.certificat && certificatValable && entreDeuxCertificats(m, annee))
            set(d, Piece::Questionnaire, donne(questionnaireDeLaSaison));
        break;
    }
    if (regle.autorisation)
        set(d, Piece::Autorisation, donne(m.autorisation));
    // Paid when the remaining amount is not above a default-constructed Money, so an overpayment
    // also counts as present.
    if (regle.cotisation)
        set(d, Piece::Cotisation, donne(m.restantDu <= data::Money()));
    if (regle.licence)
        set(d, Piece::Licence, donne(!m.licence.trimmed().isEmpty()));
    if (regle.photo)
        set(d, Piece::Photo, donne(m.photo));
    return d;
}

data::RegleDossier regleDe(const QList<data::RegleDossier> &regles, const QString &categorieAge, bool adulte)
{
    // The first stored rule naming the category wins and later duplicates are ignored; with no
    // match, the default rule for the category and adult flag is built.
    for (const data::RegleDossier &r : regles) {
        if (r.categorie == categorieAge)
            return r;
    }
    return data::regleParDefaut(categorieAge, adulte);
}

QString titrePiece(Piece p)
{
    // Photo breaks out of the switch so the final return also answers any value outside the
    // enumerators. These titles double as the Dossiers column names that markOf styles.
    switch (p) {
    case Piece::Certificat:
        return QStringLiteral("Certificat");
    case Piece::Questionnaire:
        return QStringLiteral("Questionnaire");
    case Piece::Autorisation:
        return QStringLiteral("Autorisation");
    case Piece::Cotisation:
        return QStringLiteral("Cotisation");
    case Piece::Licence:
        return QStringLiteral("Licence");
    case Piece::Photo:
        break;
    }
    return QStringLiteral("Photo");
}

QString nomPiece(Piece p)
{
    switch (p) {
    case Piece::Certificat:
        return QStringLiteral("certificat médical");
    case Piece::Questionnaire:
        return QStringLiteral("questionnaire de santé");
    case Piece::Autorisation:
        return QStringLiteral("autorisation parentale");
    case Piece::Cotisation:
        return QStringLiteral("cotisation");
    case Piece::Licence:
        return QStringLiteral("n° de licence");
    case Piece::Photo:
        break;
    }
    return QStringLiteral("photo");
}

QString ligneLettre(Piece p)
{
    switch (p) {
    case Piece::Certificat:
        return QStringLiteral("un certificat médical de non contre-indication à la pratique du badminton");
    case Piece::Questionnaire:
        return QStringLiteral("l'attestation du questionnaire de santé de cette saison");
    case Piece::Autorisation:
        return QStringLiteral("l'autorisation parentale signée");
    case Piece::Cotisation:
        return QStringLiteral("le règlement de votre cotisation");
    case Piece::Licence:
        return QStringLiteral("votre demande de licence remplie et signée");
    case Piece::Photo:
        break;
    }
    return QStringLiteral("une photo d'identité récente");
}

QString texteEtat(Etat e)
{
    // NonDemande gives an empty string, so a piece the rule does not ask for leaves its cell
    // blank; markOf compares cells against these same strings.
    switch (e) {
    case Etat::NonDemande:
        return {};
    case Etat::Present:
        return QStringLiteral("Oui");
    case Etat::Manquant:
        return QStringLiteral("Manquant");
    case Etat::ARenouveler:
        break;
    }
    return QStringLiteral("À renouveler");
}

QString resume(const Dossier &d)
{
    QStringList noms;
    for (Piece p : d.manquantes())
        noms.append(nomPiece(p));
    // Example: with Cotisation and Photo missing this gives "Manque : cotisation, photo".
    return noms.isEmpty() ? QStringLiteral("Complet")
                          : QStringLiteral("Manque : ") + noms.join(QStringLiteral(", "));
}

Reprise reporte(const data::RegleDossier &regle, const Membre &m, int nouvelleAnnee)
{
    Reprise r;
    // Same coverage formula as derniereSaisonCouverte, but an undated ticked certificate is not
    // kept: certificat stays false and the date invalid.
    if (m.dateCertificat.isValid() && saisonDe(m.dateCertificat) + regle.validite - 1 >= nouvelleAnnee) {
        r.certificat = true;
        r.dateCertificat = m.dateCertificat;
    }
    // Only a questionnaire dated in the new season or later is kept.
    if (m.dateQuestionnaire.isValid() && saisonDe(m.dateQuestionnaire) >= nouvelleAnnee)
        r.dateQuestionnaire = m.dateQuestionnaire;
    // A minor gives his authorisation again each season; an adult's flag is
    // the category rule's, which the closing sets again.
    r.autorisation = regle.autorisation ? false : m.autorisation;
    return r;
}

Membre membreDe(const data::Record &r, bool photo)
{
    return lit(r, photo);
}

Membre membreDe(const data::Table &t, bool photo)
{
    return lit(t, photo);
}

// Categories and rules are read once here, so classifying many members does not query the session
// again.
Regles::Regles(data::ModuleData &md, int annee, std::function<bool(const QString &, const QString &)> photo)
    : hommes_(litCategories(md, QStringLiteral("Homme")))
    , femmes_(litCategories(md, QStringLiteral("Femme")))
    , regles_(data::litReglesDossier(md.session()))
    , annee_(annee)
    , photo_(std::move(photo))
{}

QString Regles::categorieAge(const QString &sexe, const QDate &naissance) const
{
    // Any sexe other than "Homme", including an empty one, uses the women's table.
    const QList<CategorieAge> &table = sexe == QLatin1String("Homme") ? hommes_ : femmes_;
    // Age is a plain difference of years, whatever the birth month: born 2010 with annee 2025
    // gives 15. An invalid birth date counts as age 0.
    return categorieDeLAge(table, naissance.isValid() ? annee_ - naissance.year() : 0);
}

data::RegleDossier Regles::regle(const QString &sexe, const QDate &naissance) const
{
    const QString categorie = categorieAge(sexe, naissance);
    const QList<CategorieAge> &table = sexe == QLatin1String("Homme") ? hommes_ : femmes_;
    return regleDe(regles_, categorie, adulteDansSaTable(table, categorie));
}

int remplitDossiers(data::ModuleData &md, const Regles &regles)
{
    data::Session &session = md.session();
    // Only members whose Situation is ACTIF get a row.
    std::vector<data::Record> membres =
        data::Query(session, Joueurs).where(QStringLiteral("Situation"), QStringLiteral("ACTIF")).records();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Locale-aware, case-insensitive order by Nom then Prenom; stable_sort keeps the query's order
    // for identical names.
    std::stable_sort(membres.begin(), membres.end(), [&](const data::Record &a, const data::Record &b) {
        const int c = collator.compare(a.asString(QStringLiteral("Nom")), b.asString(QStringLiteral("Nom")));
        return c != 0 ? c < 0
                      : collator.compare(a.asString(QStringLiteral("Prenom")),
                                         b.asString(QStringLiteral("Prenom"))) < 0;
    });
    // Emptying Dossiers and writing every row are committed together at tx.commit().
    data::Session::Transaction tx(session);
    session.emptyTable(QStringLiteral("Dossiers"));
    const data::TableDef def = session.definition(QStringLiteral("Dossiers"));
    for (const data::Record &j : membres) {
        const QString nom = j.asString(QStringLiteral("Nom")), prenom = j.asString(QStringLiteral("Prenom"));
        const Membre m = membreDe(j, regles.photo(nom, prenom));
        const Dossier d = evalue(regles.regle(m.sexe, m.naissance), m, regles.annee());
        data::Record row(def);
        // Nom, Prenom and Date de naissance also form the key the list window uses to find the
        // member again in Joueurs.
        for (const QString &f :
             {QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Date de naissance"),
              QStringLiteral("Categorie"), QStringLiteral("Num license")})
            row.setValue(f, j.value(f));
        for (int k = 0; k < NombrePieces; ++k)
            row.setValue(titrePiece(Piece(k)), texteEtat(d.pieces[size_t(k)]));
        row.setValue(QStringLiteral("Etat"), resume(d));
        // Incomplet and A renouveler are the boolean columns the list's tabs filter on.
        row.setValue(QStringLiteral("Incomplet"), !d.complet());
        row.setValue(QStringLiteral("A renouveler"), d.aRenouveler());
        data::saveRecord(session, row);
    }
    tx.commit();
    return int(membres.size());
}

void reporteDossiers(data::ModuleData &md, const Regles &regles)
{
    data::Session &session = md.session();
    data::Session::Transaction tx(session);
    // Every member is carried forward, not only ACTIF ones; the photo flag is false because
    // reporte does not read it.
    for (data::Record &j : data::Query(session, Joueurs).records()) {
        const Membre m = membreDe(j, false);
        const Reprise r = reporte(regles.regle(m.sexe, m.naissance), m, regles.annee());
        j.setValue(QStringLiteral("Certificat"), r.certificat);
        // An invalid date is written as a null QVariant, clearing the stored field.
        j.setValue(QStringLiteral("Date certificat"),
                   r.dateCertificat.isValid() ? QVariant(r.dateCertificat) : QVariant());
        j.setValue(QStringLiteral("Date questionnaire"),
                   r.dateQuestionnaire.isValid() ? QVariant(r.dateQuestionnaire) : QVariant());
        j.setValue(QStringLiteral("Autorisation parentale"), r.autorisation);
        data::saveRecord(session, j);
    }
    tx.commit();
}

} // namespace corvane::members::dossiers
