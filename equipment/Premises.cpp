/*
 * Keeps the keys of the Cles table in step with the premises they are filed under by their "Local"
 * value. The sum of the keys handed over feeds the check against the premises' total. A rename
 * moves the keys to the new reference, and a deletion removes the keys with their premises in one
 * transaction. A list of member names for the forms is built alongside.
 */
#include "equipment/Premises.h"

#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"

namespace corvane::equipment {

namespace {
const QString Local = QStringLiteral("Local");
const QString Total = QStringLiteral("Nombre totale de cles");
} // namespace

int keysHandedOver(data::Session &session, const QString &local)
{
    int sum = 0;
    // Sums "Nombre" over every key filed under that reference: keys of 2 and 3 give 5, and no key
    // gives 0.
    for (const data::Record &key : data::Query(session, Cles).where(Local, local).records())
        sum += int(key.asInt(QStringLiteral("Nombre")));
    return sum;
}

std::optional<int> keyTotalCorrection(data::Session &session, const data::Table &locaux)
{
    if (!locaux.isActive() || locaux.isEmpty())
        return std::nullopt;
    const int handed = keysHandedOver(session, locaux.asString(Local));
    // Only a strict excess gives a correction: a total of 4 with 5 handed over returns 5, while 5
    // or fewer returns nothing.
    if (handed > locaux.asInt(Total))
        return handed;
    return std::nullopt;
}

int carryKeys(data::Session &session, const QString &from, const QString &to)
{
    int carried = 0;
    if (from == to || from.isEmpty())
        return carried;
    for (data::Record &key : data::Query(session, Cles).where(Local, from).records()) {
        key.setValue(Local, to);
        data::saveRecord(session, key);
        ++carried;
    }
    return carried;
}

void deletePremises(data::Session &session, data::Table &locaux)
{
    data::Session::Transaction tx(session);
    // The keys are found by the premises' reference, read here before the premises itself is
    // removed.
    for (const data::Record &key : data::Query(session, Cles).where(Local, locaux.asString(Local)).records())
        data::removeRecord(session, key);
    locaux.remove();
    tx.commit();
}

} // namespace corvane::equipment

namespace corvane::equipment {

QStringList memberNames(data::Session &session, bool staffOnly)
{
    QStringList names{QString()};
    for (const data::Record &m : data::Query(session, QStringLiteral("Joueurs")).records()) {
        if (staffOnly && !m.asBool(QStringLiteral("Educateur")) &&
            m.asString(QStringLiteral("Titre")).isEmpty())
            continue;
        names.append(m.asString(QStringLiteral("Nom")) + QLatin1Char(' ') +
                     m.asString(QStringLiteral("Prenom")));
    }
    return names;
}

} // namespace corvane::equipment
