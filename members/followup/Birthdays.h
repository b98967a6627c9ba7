#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvane::data {
class ModuleData;
}

namespace corvane::members::followup {

// The birthday list: every member, those who left included, with age, month
// and zodiac sign. No widget here.

inline const QString Tous = QStringLiteral("<Tous>");

// "Janvier" … "Décembre".
const QStringList &nomsDesMois();
// "Bélier" … "Poissons", in the choice's order.
const QStringList &signes();

// The sign of a birthday. The borders are those of the club's tables, where a
// day on two signs (22 October) takes the later one and 21 April, 21 May and
// 21 June open "Taureau", "Gémeaux" and "Cancer".
QString signe(int jour, int mois);

// Whole years from the birth date (at midnight) to `now`, a year counting
// 365.25 days.
int age(const QDate &naissance, const QDateTime &now);

// Empties `Anniversaires` and fills it from `Joueurs`: every member when both
// choices are `Tous`, else those of the chosen month or of the chosen sign.
// Returns how many.
int remplitAnniversaires(data::ModuleData &md, const QString &mois, const QString &signeChoisi,
                         const QDateTime &now);

} // namespace corvane::members::followup
