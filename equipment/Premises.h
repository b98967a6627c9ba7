#pragma once

#include <QString>

#include <QStringList>

#include <optional>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::equipment {

inline const QString Locaux = QStringLiteral("Locaux");
inline const QString Cles = QStringLiteral("Cles");

// The keys handed over for a premises: the sum of "Nombre" over its keys.
int keysHandedOver(data::Session &session, const QString &local);

// When more keys are handed over than the premises' stated total, the sum
// that would correct it; nothing otherwise.
std::optional<int> keyTotalCorrection(data::Session &session, const data::Table &locaux);
inline const QString KeyOverAllocationQuestion =
    QStringLiteral("Vous avez attribué plus de clés que le total disponible indiqué !\r\rVoulez-vous que je "
                   "corrige automatiquement le total pour vous ?");

// A renamed premises keeps its keys: they take the new reference. Runs in
// the caller's transaction (the premises' post).
int carryKeys(data::Session &session, const QString &from, const QString &to);

// Deletes the current premises of the cursor and its keys, together or
// not at all.
void deletePremises(data::Session &session, data::Table &locaux);

} // namespace corvane::equipment

namespace corvane::equipment {

// "Nom Prenom" of every member in the table's order, after an empty entry:
// the holders of keys and the persons in charge. With `staffOnly`, only the
// coaches and the committee members (a title), the borrowers of equipment.
QStringList memberNames(data::Session &session, bool staffOnly = false);

} // namespace corvane::equipment
