#pragma once

#include "data/Money.h"

#include <QString>
#include <QStringList>

#include <array>

namespace corvane::data {
struct Parametres;
class Session;
} // namespace corvane::data

namespace corvane::finances {

// The treasury plan: the categories' monthly forecasts laid out from July to
// June, their totals, the cash at the start of the season, the monthly
// balance and the forecast cash at the end of each month. No widget here.

// `Budget`'s month fields in season order ("Juillet" … "Juin"), and the
// calendar month (1 = January) of each.
const QStringList &seasonMonthFields();
int calendarMonth(int seasonMonth); // 0 → 7 (July) … 11 → 6 (June)

inline const QString Total1Line = QStringLiteral("TOTAL 1 - Recettes prévues");
inline const QString Total2Line = QStringLiteral("TOTAL 2 - Dépenses prévues");
inline const QString PreviousBalanceLine = QStringLiteral("Solde exercice précédent");
inline const QString MonthlyBalanceLine = QStringLiteral("BALANCE (1-2)");
inline const QString CumulLine = QStringLiteral("Cumul Prévisionnel");

struct TreasuryPlan {
    std::array<data::Money, 12> receipts{}, expenses{}; // in season order
    data::Money openingCash;
    // Line numbers (from 1) of the totals, the balance and the cumulated line.
    int total1Line = 0, total2Line = 0, balanceLine = 0, cumulLine = 0;

    data::Money balance(int seasonMonth) const { return receipts[seasonMonth] - expenses[seasonMonth]; }
    // The opening cash plus the balances of July up to this month.
    data::Money cumulative(int seasonMonth) const;
};

// The cash at the start of the season: the opening-balance entries of the
// club's accounts (receipts less expenses), an account no longer among the
// five account names left out.
data::Money seasonOpeningCash(data::Session &session, const data::Parametres &p);

// Computes the plan and writes it into `Budget` (emptied first): the receipt
// categories, a blank, TOTAL 1, two blanks, the expense categories, a blank,
// TOTAL 2, two blanks, the opening cash, the monthly balance and the
// cumulated forecast. A month of a category or a total is left empty when
// zero; balances and cumulated figures are always written.
TreasuryPlan computeTreasuryPlan(data::Session &session, const data::Parametres &p);

} // namespace corvane::finances
