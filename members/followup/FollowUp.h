#pragma once

#include "data/Table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::data {
class ModuleData;
}

namespace corvane::members::followup {

// The lists that follow the current members up: those who still owe part
// of their fee, those without a medical certificate, the young ones without
// a parental authorisation, and the custom lists of every current member.
// They work on a snapshot of the members in `TableListe`, never on `Joueurs`
// itself. No widget here.
enum class Liste { Impayes, Certificats, Autorisations, Joueurs };

// Empties `TableListe` and copies into it, in name order, every member whose
// `Situation` is "ACTIF" and who meets the list's condition (`Restant du`
// above 0, no `Certificat`, a young member without `Autorisation parentale`). Returns how many.
int remplitTableListe(data::ModuleData &md, Liste liste);

// Empties the label table `Etiquettes` and fills it from the records of
// `liste` in its current filter and order ("NOM  Prénom", the two address
// lines, postal code and town), leaving out members who asked for no mail
// (`Nepasenvoyer`); the cursor ends on the first record. Returns how many.
int remplitEtiquettes(data::ModuleData &md, data::Table &liste);

// The filter choice: "Tous", "Femme", "Homme", "Jeunes", "Adultes", "Bureau".
const QStringList &filtres();
// The records a filter keeps (an index into filtres()).
data::Table::Predicate filtre(int index);
// The list's title under a filter; the authorisations have no filter and
// keep their one title.
QString titre(Liste liste, int filtre = 0);

// A sort choice: its text, the index of `TableListe` (empty: by name), the
// text in the caption and printed title, and the field the print groups on.
struct Tri {
    QString choix;
    QString index;
    QString texte;
    QString groupe;
};
// "Nom", "Catégorie", "Equipe" for the follow-up lists; the custom lists
// add "Naissance", "N° licence", "Poste joué", "Distinction".
QList<Tri> tris(Liste liste);

// The count's words: "impayé"/"impayés", …
QString singulier(Liste liste);
QString pluriel(Liste liste);

} // namespace corvane::members::followup
