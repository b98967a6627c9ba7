/*
 * Prepares the data behind the follow-up lists. remplitTableListe() copies the active members who
 * meet a list's condition into the TableListe snapshot, in name order. remplitEtiquettes() turns
 * the rows a cursor currently shows into mailing labels. The helpers supply the filter predicates,
 * titles, sort choices and count words. Their indices line up: a position in filtres() is the
 * index that filtre() and titre() take, and a position in tris() is the sort index the window
 * keeps.
 */
#include "members/followup/FollowUp.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"

#include <algorithm>

namespace corvane::members::followup {

namespace {

// Field names read by the predicates that filtre() returns.
const QString Sexe = QStringLiteral("Sexe"), Jeune = QStringLiteral("Jeune"),
              Bureau = QStringLiteral("Membre bureau");

} // namespace

int remplitTableListe(data::ModuleData &md, Liste liste)
{
    data::Session &session = md.session();
    data::Query membres(session, QStringLiteral("Joueurs"));
    // Every list starts from the members whose Situation is "ACTIF"; the switch only adds the
    // list's own condition, and the custom list Joueurs adds none.
    membres.where(QStringLiteral("Situation"), QStringLiteral("ACTIF"));
    switch (liste) {
    case Liste::Impayes:
        // Keeps only members with a positive amount still owed, so a member with 0 left to pay is
        // not listed.
        membres.where(QStringLiteral("Restant du"), data::Op::Greater, 0.0);
        break;
    case Liste::Certificats:
        membres.where(QStringLiteral("Certificat"), data::Op::NotEqual, true);
        break;
    case Liste::Autorisations:
        // Only the young need one: an adult never does, whatever his tick says
        // (members taken from the federation's file come with it cleared).
        membres.where(QStringLiteral("Autorisation parentale"), data::Op::NotEqual, true)
            .where(QStringLiteral("Jeune"), true);
        break;
    case Liste::Joueurs:
        break;
    }
    // Sorted here rather than in the query, so the snapshot is written in name order.
    std::vector<data::Record> found = membres.records();
    // In name order, so that the snapshot's own order (its sort "Nom") is the names'.
    std::stable_sort(found.begin(), found.end(), [](const data::Record &a, const data::Record &b) {
        for (const QString &f : {QStringLiteral("Nom"), QStringLiteral("Prenom")}) {
            const int c =
                QString::compare(data::foldForSort(a.asString(f)), data::foldForSort(b.asString(f)));
            if (c != 0)
                return c < 0;
        }
        return a.asDate(QStringLiteral("Date de naissance")) < b.asDate(QStringLiteral("Date de naissance"));
    });

    data::Session::Transaction tx(session);
    session.emptyTable(QStringLiteral("TableListe"));
    const data::TableDef &def = session.definition(QStringLiteral("TableListe"));
    for (const data::Record &m : found) {
        data::Record copy(def);
        // Copies only the fields that TableListe shares by name with the member's table; fields
        // that exist only in TableListe keep the defaults of the new record.
        for (const data::FieldDef &f : def.fields) {
            if (m.definition().fieldIndex(f.name) >= 0)
                copy.setValue(f.name, m.value(f.name));
        }
        // Each copy is saved inside the transaction, so the emptying and the refilling are
        // committed together.
        data::saveRecord(session, copy);
    }
    tx.commit();
    // An open cursor sees the new content at its next refresh.
    session.bumpVersion(QStringLiteral("TableListe"));
    // The count of members found, which is also the number of rows written.
    return int(found.size());
}

int remplitEtiquettes(data::ModuleData &md, data::Table &liste)
{
    data::Session &session = md.session();
    data::Session::Transaction tx(session);
    session.emptyTable(QStringLiteral("Etiquettes"));
    const data::TableDef &def = session.definition(QStringLiteral("Etiquettes"));
    int n = 0;
    for (liste.first(); !liste.eof(); liste.next()) {
        // Members flagged Nepasenvoyer get no label and are not counted.
        if (liste.asBool(QStringLiteral("Nepasenvoyer")))
            continue;
        data::Record label(def);
        // Two spaces separate the family name from the first name on the label.
        label.setValue(QStringLiteral("Nom"), liste.asString(QStringLiteral("Nom")) + QStringLiteral("  ") +
                                                  liste.asString(QStringLiteral("Prenom")));
        label.setValue(QStringLiteral("Ligne1"), liste.asString(QStringLiteral("Adresse")));
        label.setValue(QStringLiteral("Ligne2"), liste.asString(QStringLiteral("Adresse1")));
        label.setValue(QStringLiteral("Code"), liste.asString(QStringLiteral("Code postal")));
        label.setValue(QStringLiteral("Ville"), liste.asString(QStringLiteral("Ville")));
        data::saveRecord(session, label);
        ++n;
    }
    liste.first();
    tx.commit();
    session.bumpVersion(QStringLiteral("Etiquettes"));
    return n;
}

// The order of these names is the index scheme that filtre() and titre() take: 0 all, 1 women, 2
// men, 3 young, 4 adults, 5 committee.
const QStringList &filtres()
{
    static const QStringList names{QStringLiteral("Tous"),    QStringLiteral("Femme"),
                                   QStringLiteral("Homme"),   QStringLiteral("Jeunes"),
                                   QStringLiteral("Adultes"), QStringLiteral("Bureau")};
    return names;
}

// Builds a fresh predicate for the chosen index. Index 0 and any index outside 1 to 5 keep every
// record.
data::Table::Predicate filtre(int index)
{
    switch (index) {
    case 1:
        return [](const data::RecordView &r) { return r.asString(Sexe) == QLatin1String("Femme"); };
    case 2:
        return [](const data::RecordView &r) { return r.asString(Sexe) == QLatin1String("Homme"); };
    case 3:
        return [](const data::RecordView &r) { return r.asBool(Jeune); };
    case 4:
        return [](const data::RecordView &r) { return !r.asBool(Jeune); };
    case 5:
        return [](const data::RecordView &r) { return r.asBool(Bureau); };
    default:
        return [](const data::RecordView &) { return true; };
    }
}

QString titre(Liste liste, int filtre)
{
    static const char *const impayes[] = {"Liste de tous les impayés", "Liste des impayés femmes",
                                          "Liste des impayés hommes",  "Liste des impayés Jeunes",
                                          "Liste des impayés Adultes", "Liste des impayés du bureau"};
    static const char *const certificats[] = {
        "Liste de tous les certificats manquants", "Liste des certificats manquants Femmes",
        "Liste des certificats manquants Hommes",  "Liste des certificats manquants Jeunes",
        "Liste des certificats manquants Adultes", "Liste des certificats manquants du bureau"};
    static const char *const joueurs[] = {"Liste de tous les joueurs", "Liste des joueuses",
                                          "Liste des joueurs hommes",  "Liste des Jeunes",
                                          "Liste des Adultes",         "Composition du bureau"};
    // Out-of-range filters are clamped onto the six titles: 9 shows the committee title and -1
    // shows the all title.
    const int k = std::clamp(filtre, 0, 5);
    switch (liste) {
    case Liste::Impayes:
        return QString::fromUtf8(impayes[k]);
    case Liste::Certificats:
        return QString::fromUtf8(certificats[k]);
    case Liste::Autorisations:
        return QStringLiteral("Liste de toutes les autorisations parentales manquantes");
    case Liste::Joueurs:
        return QString::fromUtf8(joueurs[k]);
    }
    return {};
}

// The order of each returned list is the index the sort box uses. The follow-up lists get three
// choices and the custom list gets seven. By name has an empty index, and by birth date still
// groups its print on Nom.
QList<Tri> tris(Liste liste)
{
    const QString nom = QStringLiteral("Nom");
    // The fields are the choice's text, the TableListe index, the caption wording and the print's
    // group field.
    const Tri parNom{nom, {}, QStringLiteral("par nom"), nom};
    const Tri parCategorie{QStringLiteral("Catégorie"), QStringLiteral("ParCategorie"),
                           QStringLiteral("par catégorie"), QStringLiteral("Categorie")};
    const Tri parEquipe{QStringLiteral("Equipe"), QStringLiteral("ParEquipe"), QStringLiteral("par équipe"),
                        QStringLiteral("Equipe")};
    if (liste != Liste::Joueurs)
        return {parNom, parCategorie, parEquipe};
    return {parNom,
            {QStringLiteral("Naissance"), QStringLiteral("ParNaissance"),
             QStringLiteral("par date de naissance"), nom},
            parCategorie,
            parEquipe,
            {QStringLiteral("N° licence"), QStringLiteral("Parlicence"), QStringLiteral("par licence"),
             QStringLiteral("Num license")},
            {QStringLiteral("Poste joué"), QStringLiteral("Parposte"), QStringLiteral("par poste joué"),
             QStringLiteral("Poste joue")},
            {QStringLiteral("Distinction"), QStringLiteral("Pardistinction"),
             QStringLiteral("par signe distinctif"), QStringLiteral("Distinction")}};
}

// Joueurs falls through the switch to the default word.
QString singulier(Liste liste)
{
    switch (liste) {
    case Liste::Impayes:
        return QStringLiteral("impayé");
    case Liste::Certificats:
        return QStringLiteral("certificat manquant");
    case Liste::Autorisations:
        return QStringLiteral("autorisation parentale manquante");
    case Liste::Joueurs:
        break;
    }
    return QStringLiteral("joueur");
}

// Same scheme as singulier(): Joueurs falls through to the default word.
QString pluriel(Liste liste)
{
    switch (liste) {
    case Liste::Impayes:
        return QStringLiteral("impayés");
    case Liste::Certificats:
        return QStringLiteral("certificats manquants");
    case Liste::Autorisations:
        return QStringLiteral("autorisations parentales manquantes");
    case Liste::Joueurs:
        break;
    }
    return QStringLiteral("joueurs");
}

} // namespace corvane::members::followup
