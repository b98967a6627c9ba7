/*
 * Fills a convocation record from the rest of the data and builds its choice lists. The hall comes
 * from the settings for a home match, or from the opponent's club for an away one, with
 * homeOrAwayChanged handing the away case to opponentChanged. The phones and licence of an
 * official come from the member whose "Nom Prenom" was chosen, which is the same form
 * officialChoices lists. The writers put the cursor in editing only once they have something to
 * write, and none of them posts, so posting is left to the caller.
 */
#include "competition/Convocations.h"

#include "competition/Names.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"

#include <QTime>

namespace corvane::competition {

namespace {

const QString Nom = QStringLiteral("Nom");
const QString Prenom = QStringLiteral("Prenom");
const QString ADomicile = QStringLiteral("A domicile");
const QString Adversaire = QStringLiteral("Adversaire");

// Puts the cursor in editing only when it is not already, so several writes share one edit of the
// record.
void editing(data::Table &t)
{
    if (!t.isEditing())
        t.edit();
}

// Appends the "Nom" of each record of the table, in the order the query returns them, after the
// entries already in list, so a caller can start the list with its own leading entries.
QStringList namesOf(data::Session &session, const QString &table, QStringList list)
{
    for (const data::Record &r : data::Query(session, table).records())
        list.append(r.asString(Nom));
    return list;
}

// Gives "Nom Prenom" with one space; officialChoices lists names in this exact form, and
// officialNamed matches against it.
QString memberName(const data::Record &m)
{
    return m.asString(Nom) + QLatin1Char(' ') + m.asString(Prenom);
}

} // namespace

Hall homeHall(const data::Parametres &p)
{
    return {p.stade, p.adresse1, p.codePostal, p.ville, p.tel};
}

std::optional<Hall> opponentHall(data::Session &session, const QString &opponent)
{
    // A blank or whitespace-only opponent is never looked up.
    if (opponent.trimmed().isEmpty())
        return std::nullopt;
    // Only the first club whose name equals the opponent exactly is used.
    const std::optional<data::Record> club = data::Query(session, Clubs).where(Nom, opponent).first();
    if (!club)
        return std::nullopt;
    return Hall{club->asString(QStringLiteral("TerrainNom")), club->asString(QStringLiteral("TerrainAdr1")),
                club->asString(QStringLiteral("TerrainCP")), club->asString(QStringLiteral("TerrainVille")),
                club->asString(QStringLiteral("TerrainTel"))};
}

void setHall(data::Table &convocs, const Hall &hall)
{
    editing(convocs);
    convocs.setValue(QStringLiteral("Stade"), hall.stade);
    convocs.setValue(QStringLiteral("Adresse"), hall.adresse);
    convocs.setValue(QStringLiteral("Code postal"), hall.codePostal);
    convocs.setValue(QStringLiteral("Ville"), hall.ville);
    convocs.setValue(QStringLiteral("Tel stade"), hall.tel);
}

bool homeOrAwayChanged(data::Session &session, data::Table &convocs, const data::Parametres &p)
{
    if (convocs.asBool(ADomicile)) {
        // A home match always takes the settings' hall, even when the opponent is in the
        // directory.
        setHall(convocs, homeHall(p));
        return true;
    }
    return opponentChanged(session, convocs);
}

bool opponentChanged(data::Session &session, data::Table &convocs)
{
    if (convocs.asBool(ADomicile))
        return false; // a home match keeps the club's own hall
    const std::optional<Hall> hall = opponentHall(session, convocs.asString(Adversaire));
    if (!hall)
        return false;
    setHall(convocs, *hall);
    return true;
}

QStringList teamChoices(data::Session &session)
{
    // Both the team and opponent lists start with a blank and NoTeam before the names from their
    // table.
    return namesOf(session, Equipes, {QString(), NoTeam});
}

QStringList opponentChoices(data::Session &session)
{
    return namesOf(session, Clubs, {QString(), NoTeam});
}

QStringList categoryChoices(data::Session &session)
{
    // The order is the blank entry, the men's categories, "Loisirs", then the women's categories.
    QStringList list = namesOf(session, QStringLiteral("CategorieH"), {QString()});
    list.append(QStringLiteral("Loisirs"));
    return namesOf(session, QStringLiteral("CategorieF"), list);
}

QStringList officialChoices(data::Session &session)
{
    QStringList names{QString()};
    // A member is offered when flagged as a coach or holding any non-empty title; no other filter
    // applies.
    for (const data::Record &m : data::Query(session, Joueurs).records())
        if (m.asBool(QStringLiteral("Educateur")) || !m.asString(QStringLiteral("Titre")).isEmpty())
            names.append(memberName(m));
    return names;
}

QStringList matchTypes()
{
    return {QString(),
            QStringLiteral("Championnat"),
            QStringLiteral("Coupe"),
            QStringLiteral("Plateau"),
            QStringLiteral("Entrainement"),
            QStringLiteral("Amical"),
            QStringLiteral("Tournoi"),
            QStringLiteral("Challenge"),
            QStringLiteral("Trophé"),
            QStringLiteral("Jubilé")};
}

QStringList groundTypes()
{
    return {QStringLiteral("Parquet"), QStringLiteral("Taraflex"), QStringLiteral("Synthétique"),
            QStringLiteral("Surface dure"), QStringLiteral("Inconnu")};
}

std::optional<Official> officialNamed(data::Session &session, const QString &name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    // Members are compared in query order, so when two members share a name the first one wins.
    for (const data::Record &m : data::Query(session, Joueurs).records()) {
        if (memberName(m) != name)
            continue;
        // A coach gives the coach's licence number, and any other member gives the player licence.
        const bool coach = m.asBool(QStringLiteral("Educateur"));
        return Official{
            m.asString(QStringLiteral("Tel")), m.asString(QStringLiteral("Port")),
            m.asString(coach ? QStringLiteral("Num licence educateur") : QStringLiteral("Num license"))};
    }
    return std::nullopt;
}

bool officialChanged(data::Session &session, data::Table &convocs, const QString &field)
{
    struct Target {
        const char *name, *tel, *port, *licence;
    };
    // Both team officials have two phone fields and a licence, while the three umpires have only a
    // licence, so their null phone names skip the phone writes.
    static const Target targets[] = {{"Responsable 1", "Tel R1", "Tel2 R1", "LicenceR1"},
                                     {"Responsable 2", "Tel R2", "Tel2 R2", "LicenceR2"},
                                     {"Arbitre", nullptr, nullptr, "LicenceA"},
                                     {"Arbitre assistant", nullptr, nullptr, "LicenceAA"},
                                     {"Delegue", nullptr, nullptr, "LicenceD"}};
    for (const Target &t : targets) {
        // A field outside the five names falls through to false without any lookup.
        if (field != QLatin1String(t.name))
            continue;
        const std::optional<Official> o = officialNamed(session, convocs.asString(field));
        // An empty or unknown name writes nothing, so the phones and licence of the previous
        // official stay in the record.
        if (!o)
            return false;
        editing(convocs);
        if (t.tel) {
            convocs.setValue(QString::fromLatin1(t.tel), o->tel);
            convocs.setValue(QString::fromLatin1(t.port), o->port);
        }
        convocs.setValue(QString::fromLatin1(t.licence), o->licence);
        return true;
    }
    return false;
}

bool hasDeparture(const data::Table &convocs)
{
    const QString field = QStringLiteral("Heure de depart");
    // A null departure time also counts as a departure; only a stored 00:00 makes this false.
    return convocs.isNull(field) || convocs.asTime(field) != QTime(0, 0);
}

QString phones(const QString &tel, const QString &port)
{
    // For example, "a" and "b" give "a  /  b"; with one of them empty the other is returned alone,
    // and two empties give "".
    if (!tel.isEmpty() && !port.isEmpty())
        return tel + QStringLiteral("  /  ") + port;
    return tel + port;
}

} // namespace corvane::competition
