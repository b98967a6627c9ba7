/*
 * Keeps a team's name consistent in the members table and the convocations table. One function
 * tells whether a name is still used; the other carries a rename through both tables while the
 * team's own post is pending. The rename saves each record itself, so it relies on the caller's
 * transaction to take them back if the post is refused.
 */
#include "competition/Teams.h"

#include "competition/Names.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"

namespace corvane::competition {

namespace {
const QString Nom = QStringLiteral("Nom");
const QString Equipe = QStringLiteral("Equipe");
} // namespace

bool teamInUse(data::Session &session, const QString &name)
{
    // The member query runs first; the convocations are queried only when no member names the
    // team.
    return data::Query(session, Joueurs).where(Equipe, name).exists() ||
           data::Query(session, ConvocationsTable).where(Equipe, name).exists();
}

int renameTeamForPost(data::Session &session, data::Table &equipes, const QString &before)
{
    // Only a record in Edit state has an old name to carry; an insert or any other state returns
    // 0.
    if (equipes.state() != data::Table::State::Edit)
        return 0; // a new team renames nothing
    const QString after = equipes.asString(Nom).trimmed();
    // Example: before "Seniors", typed "Seniors " trims to "Seniors", equal to before, so 0 and
    // nothing is touched.
    if (before.isEmpty() || after == before)
        return 0;
    // The duplicate check runs before any record is saved, so a refused name leaves members and
    // convocations as they were.
    for (const data::Record &other : data::Query(session, Equipes).where(Nom, after).records())
        if (!after.isEmpty() && other.asString(Nom) == after)
            throw data::KeyViolation(Equipes);
    int renamed = 0;
    // Members are renamed before convocations, and the count sums both: 12 members and 3
    // convocations give 15.
    for (const QString &table : {Joueurs, ConvocationsTable}) {
        for (data::Record &r : data::Query(session, table).where(Equipe, before).records()) {
            r.setValue(Equipe, after);
            data::saveRecord(session, r);
            ++renamed;
        }
    }
    return renamed;
}

} // namespace corvane::competition
