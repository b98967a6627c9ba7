#pragma once

#include "data/Query.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvane::data {
class Session;
}

namespace corvane::competition {

// The club import (TRecupClubForm) without its window: the clubs of one
// district of the federation's list, each turned into a record of the
// club directory, and their addition to it.

inline const QString NoDistrict = QStringLiteral("<Aucun>");

// "<Aucun>", then every district of the reference list, then those of the
// federation's list that the reference list lacks.
QStringList importDistricts(data::Session &session);

// The clubs of `district` in the federation's list, as club records (each
// field filled from its counterpart), in key order or by name.
std::vector<data::Record> federationClubs(data::Session &session, const QString &district, bool byName);

// A check-list line: "Nom Affiliation" by name, else "Affiliation Nom".
QString importLine(const data::Record &club, bool byName);

struct ImportCount {
    int added = 0;
    int updated = 0;
    int total() const { return added + updated; }
};

// Appends each club, every value trimmed of surrounding blanks; a club the
// directory already holds (same four key values, trimmed) is overwritten
// instead. Only a duplicate key takes the update path: any other failure
// stops the import and nothing is written. One transaction.
ImportCount importClubs(data::Session &session, const std::vector<data::Record> &clubs);

// The status line after an import: "1 club a été ajouté dans le logiciel",
// or the count followed by " clubs ont été ajoutés dans le logiciel".
QString importDoneText(const ImportCount &count);

// The federation's list is shipped empty; the window says so and where it
// comes from.
inline const QString EmptyFederationListText = QStringLiteral(
    "La liste complète des clubs de la fédération est vide : chargez-la avec « Charger la liste... » depuis le "
    "fichier texte de la fédération (colonnes séparées par des « ; », voir l'aide, touche F1).");

} // namespace corvane::competition

namespace corvane::competition {

// Replaces the federation's list with a semicolon-separated text file whose
// first line names the fields of ClubsTotale (in any order; unknown names
// are skipped). UTF-8, or Latin-1 when the file is not valid UTF-8.
struct ListLoad {
    int clubs = 0;
    QString error; // French, empty on success; nothing was changed then
};
ListLoad loadFederationList(data::Session &session, const QString &path);

} // namespace corvane::competition
