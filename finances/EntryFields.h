#pragma once

#include <QString>

namespace corvane::finances::fields {

// The stored names of the ledgers' fields (and of the category's name in
// `Postes`), for the rules that read and write entries.
inline const QString Date = QStringLiteral("Date");
inline const QString Poste = QStringLiteral("Poste");
inline const QString Libelle = QStringLiteral("Libelle");
inline const QString Compte = QStringLiteral("Compte");
inline const QString Genre = QStringLiteral("Genre");
inline const QString Num = QStringLiteral("Num");
inline const QString Piece = QStringLiteral("Piece");
inline const QString Rapprochement = QStringLiteral("Rapprochement");
inline const QString Divers = QStringLiteral("Divers");
inline const QString NomDuPayeur = QStringLiteral("Nom du payeur");
inline const QString SurBordereauBanque = QStringLiteral("Sur bordereau banque");
inline const QString Justificatif = QStringLiteral("Justificatif");
inline const QString Activite = QStringLiteral("Activite");
inline const QString Banque = QStringLiteral("Banque");
inline const QString NumCheque = QStringLiteral("Num cheque");

} // namespace corvane::finances::fields
