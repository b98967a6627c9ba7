#pragma once

#include <QString>

namespace corvane::competition {

// Data module components of the competition tables.
inline const QString Equipes = QStringLiteral("Equipes");
inline const QString Clubs = QStringLiteral("Clubs");
inline const QString Convocs = QStringLiteral("Convocs");
inline const QString ClubTot = QStringLiteral("ClubTot");
// Stored table names, for queries.
inline const QString ConvocationsTable = QStringLiteral("Convocations");
inline const QString ClubsTotaleTable = QStringLiteral("ClubsTotale");
inline const QString Joueurs = QStringLiteral("Joueurs");

// "No team" in members and convocations.
inline const QString NoTeam = QStringLiteral("xxxxxxxx");

inline const QString DuplicateRecordMessage =
    QStringLiteral("Impossible de valider ce nouvel\renregistrement, car il existe déjà  !");
inline const QString DuplicateClubMessage =
    QStringLiteral("Impossible de valider ce nouveau\rclub, car il existe déjà  !");

} // namespace corvane::competition
