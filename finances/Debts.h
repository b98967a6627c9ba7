#pragma once

#include "data/Money.h"

#include <QString>
#include <QStringList>

namespace corvane::data {
class ModuleData;
class Table;
} // namespace corvane::data

namespace corvane::finances {

// The players' debts (a positive amount they owe the club) and credits (a
// negative amount the club owes them), in `Dettes`, and the two flags of
// the player record kept in step with them: no widget here.

// How a debt names its player: surname, one blank, first name. It is the
// only link between the two, so it is built in this one place.
QString debtorName(const QString &nom, const QString &prenom);

// Every player as a debt names them, in the order of `Joueurs`.
QStringList debtorChoices(data::ModuleData &md);

// Why a debt may not be stored: an amount of zero is neither a debt nor a
// credit. Empty when it may.
QString debtRefusal(data::Money amount);

// Sets `Dette` and `Avoir` of every player from the debts standing: `Dette`
// when any of the player's records is positive, `Avoir` when any is
// negative. Only the players whose flags change are rewritten, in one
// transaction.
void syncDebtFlags(data::ModuleData &md);
// The same for the players named `name` alone (after one debt went).
void syncDebtFlags(data::ModuleData &md, const QString &name);

// Deletes the current debt of the cursor and brings its player's flags in
// step with the debts that remain, in one transaction.
void removeDebt(data::ModuleData &md, data::Table &dettes);

// The totals of the printed list: the debts (positive amounts), and the
// credits as a positive figure.
struct DebtTotals {
    data::Money debts, credits;
};
DebtTotals debtTotals(data::ModuleData &md);

// "1 dette", "2 dettes"; no record reads "0 dette".
QString debtCountText(int count);

} // namespace corvane::finances
