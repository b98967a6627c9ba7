/*
 * Keeps each player's `Dette` and `Avoir` flags in step with the amounts in `Dettes`. flagsByName
 * turns the debts into flags per name. applyFlags compares them with each player, naming the
 * player through debtorName, and saves only the players that differ. Each entry point wraps these
 * two steps in a transaction. removeDebt deletes the debt before recomputing, so the deleted debt
 * no longer counts.
 */
#include "finances/Debts.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"

#include <QHash>

namespace corvane::finances {

namespace {

const QString Joueurs = QStringLiteral("Joueurs");
const QString Dettes = QStringLiteral("Dettes");
const QString Nom = QStringLiteral("Nom");
const QString Prenom = QStringLiteral("Prenom");
const QString Montant = QStringLiteral("Montant");
const QString Dette = QStringLiteral("Dette");
const QString Avoir = QStringLiteral("Avoir");

struct Flags {
    bool dette = false;
    bool avoir = false;
};

// Resolves the component to its stored table name through ModuleData before querying.
data::Query query(data::ModuleData &md, const QString &component)
{
    return data::Query(md.session(), md.table(component)->tableName());
}

// What the debts standing say of each name.
QHash<QString, Flags> flagsByName(data::ModuleData &md, const QString &onlyName = {})
{
    data::Query q = query(md, Dettes);
    if (!onlyName.isEmpty())
        q.where(Nom, onlyName);
    QHash<QString, Flags> out;
    for (const data::Record &r : q.records()) {
        // The first sight of a name creates a false/false entry, and a flag only ever turns on. So
        // one positive and one negative record for the same name set both flags.
        Flags &f = out[r.asString(Nom)];
        const data::Money m = r.asMoney(Montant);
        f.dette = f.dette || m > data::Money();
        f.avoir = f.avoir || m < data::Money();
    }
    return out;
}

// Rewrites the players whose flags differ from the debts', those named
// `onlyName` alone when one is given.
void applyFlags(data::ModuleData &md, const QHash<QString, Flags> &flags, const QString &onlyName)
{
    data::Query players = query(md, Joueurs);
    if (!onlyName.isEmpty()) {
        // A name with no blank, or one starting with a blank, leaves the query unfiltered; the
        // whole-name comparison below still picks the right players.
        const qsizetype blank = onlyName.indexOf(QLatin1Char(' '));
        // The name is cut at its first blank; a surname with blanks of its
        // own is still compared whole below.
        if (blank > 0)
            players.where(Nom, onlyName.left(blank));
    }
    for (data::Record r : players.records()) {
        const QString name = debtorName(r.asString(Nom), r.asString(Prenom));
        if (!onlyName.isEmpty() && name != onlyName)
            continue;
        // A player with no debt left gets the default Flags, both false, which clears flags set
        // earlier.
        const Flags f = flags.value(name);
        if (r.asBool(Dette) == f.dette && r.asBool(Avoir) == f.avoir)
            continue;
        r.setValue(Dette, f.dette);
        r.setValue(Avoir, f.avoir);
        data::saveRecord(md.session(), r);
    }
}

} // namespace

QString debtorName(const QString &nom, const QString &prenom)
{
    return nom + QLatin1Char(' ') + prenom;
}

QStringList debtorChoices(data::ModuleData &md)
{
    QStringList out;
    for (const data::Record &r : query(md, Joueurs).records())
        out.append(debtorName(r.asString(Nom), r.asString(Prenom)));
    return out;
}

QString debtRefusal(data::Money amount)
{
    if (amount == data::Money())
        return QStringLiteral("Le montant doit être négatif (Avoir) ou positif (Dette) !");
    return {};
}

void syncDebtFlags(data::ModuleData &md)
{
    data::Session::Transaction tx(md.session());
    applyFlags(md, flagsByName(md), {});
    tx.commit();
}

void syncDebtFlags(data::ModuleData &md, const QString &name)
{
    data::Session::Transaction tx(md.session());
    applyFlags(md, flagsByName(md, name), name);
    tx.commit();
}

void removeDebt(data::ModuleData &md, data::Table &dettes)
{
    const QString name = dettes.asString(Nom);
    data::Session::Transaction tx(md.session());
    dettes.remove();
    // Flags are recomputed after the removal, inside the same transaction, from the debts that
    // remain for that name.
    applyFlags(md, flagsByName(md, name), name);
    tx.commit();
}

DebtTotals debtTotals(data::ModuleData &md)
{
    DebtTotals t;
    data::Query debts = query(md, Dettes);
    t.debts = debts.where(Montant, data::Op::Greater, 0.0).sum(Montant);
    data::Query credits = query(md, Dettes);
    // Non-positive amounts are summed and subtracted from zero to give a positive figure: records
    // of -20 and -5 give 25. Zero amounts fall in this query but add nothing.
    t.credits = data::Money() - credits.where(Montant, data::Op::LessOrEqual, 0.0).sum(Montant);
    return t;
}

QString debtCountText(int count)
{
    // Both 0 and 1 take the singular: "0 dette", "1 dette".
    return QString::number(count) + (count < 2 ? QStringLiteral(" dette") : QStringLiteral(" dettes"));
}

} // namespace corvane::finances
