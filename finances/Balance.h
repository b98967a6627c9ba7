#pragma once

#include "data/Money.h"
#include "finances/Entry.h"

#include <QDate>
#include <QString>

#include <vector>

namespace corvane::data {
class Session;
}

namespace corvane::finances {

// The general balance: each accounting category's receipts and expenses
// against its forecasts, the season's result and the cash held. No widget
// here; every amount comes from the ledgers added up by category in the
// store.

struct BalanceLine {
    int num = 0;
    QString designation;
    data::Money receipts, expenses, forecastReceipts, forecastExpenses;
};

struct GeneralBalance {
    std::vector<BalanceLine> categories; // in the categories' order, transfers left out
    data::Money receipts, expenses, forecastReceipts, forecastExpenses;
    data::Money openingReceipts, openingExpenses;

    data::Money result() const { return receipts - expenses; }
    data::Money forecastResult() const { return forecastReceipts - forecastExpenses; }
    data::Money openingCash() const { return openingReceipts - openingExpenses; }
    data::Money cashToday() const { return result() + openingCash(); }
};

// The fixed lines under the categories.
inline const QString TotalsLine = QStringLiteral("TOTAUX:");
inline const QString ResultLine = QStringLiteral("BILAN de l'exercice:");
QString cashTodayLine(const QDate &today); // "En caisse au 13/12/2026"

// Adds the ledgers up by category. An entry counts in the first category
// line of its exact name only; the opening balances count only in the cash
// at the start of the season; transfers between the club's accounts and
// categories deleted since count nowhere.
GeneralBalance computeBalance(data::Session &session);

// Empties `bilan` and writes the balance into it: one row a category, then
// the blank, totals, blank, result, blank, opening cash and cash today rows,
// amounts of zero left empty. Returns the row number (from 1) of the result
// row, the one the window highlights.
int writeBalance(data::Session &session, const GeneralBalance &balance, const QDate &today);

// The verdict under the balance: "Votre bilan est bénéficiaire de 150 Euros"
// (good news), "Votre bilan déficitaire de -150 Euros" (bad news), a blank
// when the books balance.
enum class Tone { Neutral, Good, Bad };
struct Verdict {
    QString text;
    Tone tone = Tone::Neutral;
};
Verdict balanceVerdict(data::Money result);

// An amount as a plain decimal number ("-150", "12,5").
QString plainNumber(data::Money amount);

// The pies of the balance: the receipts or the expenses of the category rows
// of `bilan` (the rows before the blank one preceding "TOTAUX:"), a slice
// each, those under 1 % of the total together as "Autres".
struct PieSlice {
    QString label;
    data::Money value;
};
std::vector<PieSlice> balancePie(data::Session &session, EntryKind kind);
// The grouping itself, on any list of slices.
std::vector<PieSlice> groupSmallSlices(const std::vector<PieSlice> &slices);

// "Bilan-13-12-2026.xlsx": today's date, day and month without leading zeros.
QString balanceFileName(const QDate &today);

} // namespace corvane::finances
