/*
 * Rules and bulk changes for activities. They read or write the current record of a cursor over
 * Activites, or query the ledgers by activity name through a session.
 */
#include "finances/Activities.h"

#include "data/Query.h"
#include "data/Table.h"

namespace corvane::finances {

namespace {

const QString Activites = QStringLiteral("Activites");
const QString Activite = QStringLiteral("Activite");

} // namespace

QString activityRefusal(const data::Table &activites, bool isNew)
{
    const QString name = activites.asString(Activite);
    // The emptiness test trims the name, but the duplicate search below matches the name exactly
    // as typed.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Vous devez donner un libellé à l'activité.");
    // A new record has no rowid of its own, so any stored record with this name refuses it. An
    // edited record excludes only itself.
    const qint64 self = isNew ? 0 : activites.bookmark().rowid;
    for (const data::Record &other :
         data::Query(*activites.session(), Activites).where(Activite, name).records())
        if (other.rowid() != self)
            return QStringLiteral("L'activité « %1 » existe déjà.").arg(name);
    return {};
}

void sumActivityForecast(data::Table &activites)
{
    // For example, 500 forecast in receipts and 200 in expenses store 300.
    activites.setValue(QStringLiteral("Prevglobale"), (activites.asMoney(QStringLiteral("Montant Prevu R")) -
                                                       activites.asMoney(QStringLiteral("Montant prevu D")))
                                                          .toDouble());
}

int renameActivity(data::Session &session, const QString &from, const QString &to)
{
    int changed = 0;
    for (const QString &table :
         {QStringLiteral("Recettes"), QStringLiteral("Depenses"), QStringLiteral("Deplacements")}) {
        // Each record is saved on its own. The count adds up the changed records of all three
        // tables.
        for (data::Record &r : data::Query(session, table).where(Activite, from).records()) {
            r.setValue(Activite, to);
            data::saveRecord(session, r);
            ++changed;
        }
    }
    return changed;
}

QStringList activityNames(data::Session &session)
{
    QStringList names;
    for (const data::Record &r : data::Query(session, Activites).records())
        names.append(r.asString(Activite));
    return names;
}

} // namespace corvane::finances
