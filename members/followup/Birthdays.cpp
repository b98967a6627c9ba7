/*
 * Builds the birthday table from the members in Joueurs, deriving each member's month name, zodiac
 * sign and age from the birth date. signe() walks kSignes through dans(), which compares
 * month-and-day codes, and age() turns elapsed milliseconds into whole years.
 * remplitAnniversaires() empties and refills Anniversaires inside one transaction, then bumps the
 * table's version after the commit so open cursors reload it.
 */
#include "members/followup/Birthdays.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"

#include <cmath>

namespace corvane::members::followup {

namespace {

// One sign's span, with the start day and the end day both included; the end may fall in the
// following year.
struct Borne {
    const char *signe;
    int moisDebut, jourDebut, moisFin, jourFin;
};

// Tested in this order, a later match replacing an earlier one.
constexpr Borne kSignes[] = {
    {"Bélier", 3, 21, 4, 20},      {"Taureau", 4, 21, 5, 20},    {"Gémeaux", 5, 21, 6, 20},
    {"Cancer", 6, 21, 7, 22},      {"Lion", 7, 23, 8, 22},       {"Vierge", 8, 23, 9, 22},
    {"Balance", 9, 23, 10, 22},    {"Scorpion", 10, 22, 11, 22}, {"Sagittaire", 11, 23, 12, 21},
    {"Capricorne", 12, 22, 1, 20}, {"Verseau", 1, 21, 2, 19},    {"Poissons", 2, 20, 3, 20},
};

bool dans(const Borne &b, int jour, int mois)
{
    // Month and day fold into one number, month times 100 plus day: 22 October gives 1022 and 5
    // January gives 105.
    const int d = mois * 100 + jour, debut = b.moisDebut * 100 + b.jourDebut,
              fin = b.moisFin * 100 + b.jourFin;
    // A span whose start code is above its end crosses the new year, so it holds days on or after
    // the start or on or before the end: Capricorne runs from 1222 to 120, and 105 falls inside it
    // through the second test.
    return debut <= fin ? (d >= debut && d <= fin) : (d >= debut || d <= fin);
}

} // namespace

const QStringList &nomsDesMois()
{
    static const QStringList noms{
        QStringLiteral("Janvier"), QStringLiteral("Février"),  QStringLiteral("Mars"),
        QStringLiteral("Avril"),   QStringLiteral("Mai"),      QStringLiteral("Juin"),
        QStringLiteral("Juillet"), QStringLiteral("Août"),     QStringLiteral("Septembre"),
        QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre")};
    return noms;
}

const QStringList &signes()
{
    static const QStringList noms = [] {
        QStringList l;
        for (const Borne &b : kSignes)
            l.append(QString::fromUtf8(b.signe));
        return l;
    }();
    return noms;
}

QString signe(int jour, int mois)
{
    // Stays empty when no span matches.
    QString trouve;
    for (const Borne &b : kSignes) {
        // There is no break here: 22 October (1022) matches both Balance (923 to 1022) and
        // Scorpion (1022 to 1122), and the later Scorpion wins.
        if (dans(b, jour, mois))
            trouve = QString::fromUtf8(b.signe);
    }
    return trouve;
}

int age(const QDate &naissance, const QDateTime &now)
{
    if (!naissance.isValid())
        return 0;
    // Milliseconds from midnight of the birth date to now, turned into days; std::abs makes a
    // birth date later than now give a positive span too.
    const double jours = std::abs(double(QDateTime(naissance, QTime(0, 0)).msecsTo(now)) / 86'400'000.0);
    // The result is truncated: 3652 days give 9.998 and so 9, while 3653 days give 10.
    return int(jours / 365.25);
}

int remplitAnniversaires(data::ModuleData &md, const QString &mois, const QString &signeChoisi,
                         const QDateTime &now)
{
    data::Session &session = md.session();
    // Outside this case, a member passes when either his sign or his month equals the choice. A
    // choice left at Tous never matches, because s and nomMois are never "<Tous>", so only the
    // other choice selects. A member without a valid birth date has both values empty and is kept
    // only in the all case.
    const bool tous = mois == Tous && signeChoisi == Tous;
    data::Session::Transaction tx(session);
    session.emptyTable(QStringLiteral("Anniversaires"));
    const data::TableDef &def = session.definition(QStringLiteral("Anniversaires"));
    int n = 0;
    for (const data::Record &m : data::Query(session, QStringLiteral("Joueurs")).records()) {
        const QDate date = m.asDate(QStringLiteral("Date de naissance"));
        // Months are 1 to 12, so the month minus one indexes the twelve names.
        const QString nomMois = date.isValid() ? nomsDesMois().at(date.month() - 1) : QString();
        const QString s = date.isValid() ? signe(date.day(), date.month()) : QString();
        if (!tous && s != signeChoisi && nomMois != mois)
            continue;
        data::Record r(def);
        r.setValue(QStringLiteral("Nom"), m.asString(QStringLiteral("Nom")) + QLatin1Char(' ') +
                                              m.asString(QStringLiteral("Prenom")));
        r.setValue(QStringLiteral("Date"), date);
        r.setValue(QStringLiteral("Age"), age(date, now));
        r.setValue(QStringLiteral("Nom du mois"), nomMois);
        r.setValue(QStringLiteral("Signe"), s);
        // Day, month and year are written only from a valid date; otherwise those fields keep the
        // defaults of the new record.
        if (date.isValid()) {
            r.setValue(QStringLiteral("Jour"), date.day());
            r.setValue(QStringLiteral("Mois"), date.month());
            r.setValue(QStringLiteral("Annee"), date.year());
        }
        data::saveRecord(session, r);
        ++n;
    }
    tx.commit();
    // An open cursor sees the new content at its next refresh.
    session.bumpVersion(QStringLiteral("Anniversaires"));
    // Counts the rows written, which equals the number of members kept.
    return n;
}

} // namespace corvane::members::followup
