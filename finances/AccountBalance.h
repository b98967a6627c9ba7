#pragma once

#include "data/Money.h"

#include <QString>
#include <QStringList>

namespace corvane::data {
struct Parametres;
class Session;
} // namespace corvane::data

namespace corvane::finances {

// The operations of one account or of one activity copied into a result
// table, receipts as credits and expenses as debits, with their sums taken
// in the store. No widget here.

struct OperationTotals {
    data::Money credits, debits, reconciledCredits, reconciledDebits;
    data::Money balance() const { return credits - debits; }
    data::Money reconciledBalance() const { return reconciledCredits - reconciledDebits; }
};

// Empties `Bilcompte` and copies into it every receipt, then every expense,
// of `account` (opening balances and transfers included), in the ledgers'
// order; returns the six totals.
OperationTotals computeAccountBalance(data::Session &session, const QString &account);

// Empties `Bilactivite` and copies into it the receipts, then the expenses,
// of `activity`; returns their totals (credits and debits; the reconciled
// parts too).
OperationTotals computeActivityBalance(data::Session &session, const QString &activity);

// The club's accounts with a name, in the settings' order, and their
// numbers (1 … 5).
struct Account {
    int number = 0;
    QString name;
};
QList<Account> namedAccounts(const data::Parametres &p);

// "Bilan du compte:  Banque  N° 123  (Crédit Agricole)"; the second account
// takes a single blank after the colon.
QString accountCaption(const data::Parametres &p, int number);

} // namespace corvane::finances
