#pragma once

#include <QString>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::competition {

inline const QString TeamInUseMessage = QStringLiteral(
    "Impossible de supprimer cette équipe car elle est\rutilisée dans une fiche joueur ou une convocation.");

// A member or a convocation names the team.
bool teamInUse(data::Session &session, const QString &name);

// Before a team being edited is posted (inside the post's transaction):
// when its name changed from `before`, the new name is checked first (another
// team holding it refuses the post with the table's duplicate message, so two
// teams are never merged), then the members and convocations of the old name
// take the new one. A refused post takes them back with it. Returns the
// records renamed.
int renameTeamForPost(data::Session &session, data::Table &equipes, const QString &before);

} // namespace corvane::competition
