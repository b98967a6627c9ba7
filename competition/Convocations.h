#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::data {
class Session;
class Table;
struct Parametres;
} // namespace corvane::data

namespace corvane::competition {

// The rules of a convocation record (TEditConvoc) without its window.

// A hall: the convocation's "Gymnase" and its address.
struct Hall {
    QString stade, adresse, codePostal, ville, tel;
};
// The club's own hall, from the settings.
Hall homeHall(const data::Parametres &p);
// The main hall of the club of that name in the directory; nothing when no
// club bears the name.
std::optional<Hall> opponentHall(data::Session &session, const QString &opponent);
// Writes a hall into the convocation being edited.
void setHall(data::Table &convocs, const Hall &hall);

// "Match à domicile" ticked: the club's hall; unticked: the opponent's,
// when the opponent is in the directory. A choice of opponent copies its
// hall only for an away match. Nothing is written (and the record is not
// put in editing) when there is no hall to copy. True when a hall was copied.
bool homeOrAwayChanged(data::Session &session, data::Table &convocs, const data::Parametres &p);
bool opponentChanged(data::Session &session, data::Table &convocs);

// The choice lists of the record, rebuilt at each opening.
QStringList teamChoices(data::Session &session);     // "", "xxxxxxxx", the teams
QStringList opponentChoices(data::Session &session); // "", "xxxxxxxx", the clubs
QStringList categoryChoices(data::Session &session); // "", men's, "Loisirs", women's
QStringList officialChoices(data::Session &session); // "", the coaches and committee members
QStringList matchTypes();
QStringList groundTypes();

// An official chosen by name: its phones and licence (the coach's licence
// for a coach). Nothing when no member bears that name.
struct Official {
    QString tel, port, licence;
};
std::optional<Official> officialNamed(data::Session &session, const QString &name);
// Fills the phones and licence of one of the five official choices
// ("Responsable 1", "Responsable 2", "Arbitre", "Arbitre assistant",
// "Delegue") from the member chosen; true when the field is one of them and
// a member was found.
bool officialChanged(data::Session &session, data::Table &convocs, const QString &field);

// The departure time prints only when it is not exactly midnight.
bool hasDeparture(const data::Table &convocs);
// "Tel" + "  /  " + "Tel2", the separator only when both are present.
QString phones(const QString &tel, const QString &port);

} // namespace corvane::competition
