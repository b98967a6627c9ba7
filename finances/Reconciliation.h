#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::data {
class ModuleData;
}

namespace corvane::finances {

// The reconciliation statement of one account at a date: the entries not yet
// pointed plus the bank statement's balance (the theoretical balance) must
// equal every entry up to that date (the real balance). No widget here.
struct ReconciliationStatement {
    QString account;
    QDate date;
    data::Money statementBalance; // S, typed from the bank statement
    data::Money unpointed;        // U
    data::Money real;             // R
    data::Money theoretical() const { return unpointed + statementBalance; }
    data::Money difference() const { return real - theoretical(); }
    bool correct() const { return difference().isZero(); }
};

// Copies the account's entries dated up to `date` and not pointed into the
// work rows (emptied first), receipts then expenses, and adds up U and R;
// an entry dated after `date` counts nowhere.
ReconciliationStatement computeStatement(data::ModuleData &md, const QString &account, const QDate &date,
                                         data::Money statementBalance);

// What the officer types: a whole date "jj/mm/aaaa", and an amount of digits
// with at most one decimal separator (comma or full stop), four decimals and a
// leading minus sign; anything else is refused.
std::optional<QDate> parseStatementDate(const QString &text);
std::optional<data::Money> parseStatementAmount(const QString &text);
QString invalidDateText(); // "Vous devez mettre une date valide"

// The window's and the printed statement's texts, `dateText` as typed.
QString unpointedListText(const QString &dateText);    // ListeNonRapprocheTXT
QString statementBalanceText(const QString &dateText); // SoldeReleveTXT
QString theoreticalPhrase(const QString &dateText);    // PhraseSoldeTheoTXT
QString realPhrase(const QString &dateText);           // PhraseSoldeReelTXT
QString unpointedTotalText(data::Money unpointed);     // TotalNonRaprocheTXT
QString verdictText(const ReconciliationStatement &s); // PhraseFinaleTXT

} // namespace corvane::finances
