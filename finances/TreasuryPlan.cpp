/*
 * Rebuilds the Budget table as the season's treasury forecast. It writes one row per receipt
 * category with its monthly forecasts, a receipts total, the same for expense categories, then the
 * opening balance, monthly balance and running cumulative rows, separated by blank rows. It
 * returns the plan with its totals, opening cash and the line numbers of the key rows. Season
 * month 0 is July.
 */
#include "finances/TreasuryPlan.h"

#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "finances/Categories.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"

namespace corvane::finances {

namespace {

const QString Budget = QStringLiteral("Budget");
// Spacer rows carry a Poste of three spaces.
const QString Blank = QStringLiteral("   ");

// Each account's opening balance entries of one ledger, by account.
data::Money openingOf(data::Session &session, EntryKind kind, const data::Parametres &p)
{
    // Sums the amount field of opening-balance entries grouped by Compte, counting only groups
    // whose account names a settings slot from 1 to 5.
    data::Money total;
    const auto groups = data::Query(session, ledgerTable(kind))
                            .where(QStringLiteral("Poste"), OpeningBalanceCategory)
                            .sumsBy(QStringLiteral("Compte"), {amountField(kind)});
    for (const auto &g : groups) {
        const QString account = g.key.toString();
        for (int k = 1; k <= 5; ++k)
            if (!account.isEmpty() && p.compte[std::size_t(k)] == account)
                total += g.sums.at(0);
    }
    return total;
}

} // namespace

const QStringList &seasonMonthFields()
{
    // Season order, July to June; the index is the season month.
    static const QStringList fields{"Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Decembre",
                                    "Janvier", "Fevrier", "Mars",      "Avril",   "Mai",      "Juin"};
    return fields;
}

int calendarMonth(int seasonMonth)
{
    // Maps season months to calendar months: 0 gives 7 (July), 5 gives 12, 6 gives 1 (January), 11
    // gives 6 (June).
    return (seasonMonth + 6) % 12 + 1;
}

data::Money TreasuryPlan::cumulative(int seasonMonth) const
{
    // Starts from the opening cash and adds each month's balance up to and including seasonMonth;
    // month 0 gives the opening cash plus July's balance.
    data::Money sum = openingCash;
    for (int m = 0; m <= seasonMonth; ++m)
        sum += balance(m);
    return sum;
}

data::Money seasonOpeningCash(data::Session &session, const data::Parametres &p)
{
    return openingOf(session, EntryKind::Receipt, p) - openingOf(session, EntryKind::Expense, p);
}

TreasuryPlan computeTreasuryPlan(data::Session &session, const data::Parametres &p)
{
    TreasuryPlan plan;
    // Categories are read once and walked twice, first for receipts, then for expenses.
    const std::vector<data::Record> postes = data::Query(session, QStringLiteral("Postes")).records();
    data::Session::Transaction tx(session);
    // The table is emptied so it holds only this run's rows.
    session.emptyTable(Budget);
    const data::TableDef def = session.definition(Budget);
    const QStringList &months = seasonMonthFields();
    int lines = 0;
    // Saves one row and returns its 1-based line number (the first row is 1); the plan's line
    // fields are taken from these numbers.
    const auto add = [&](const QString &poste, const std::function<void(data::Record &)> &fill = {}) {
        data::Record row(def);
        row.setValue(QStringLiteral("Poste"), poste);
        if (fill)
            fill(row);
        data::saveRecord(session, row);
        return ++lines;
    };
    const auto categoryBlock = [&](EntryKind kind, std::array<data::Money, 12> &totals) {
        // TypeR or TypeD selects the block, so a category flagged both ways appears in both
        // blocks.
        const QString flag = kind == EntryKind::Receipt ? QStringLiteral("TypeR") : QStringLiteral("TypeD");
        for (const data::Record &c : postes) {
            if (!c.asBool(flag))
                continue;
            add(c.asString(QStringLiteral("Poste")), [&](data::Record &row) {
                // Num is written only when it is positive.
                if (c.asInt(QStringLiteral("Num")) > 0)
                    row.setValue(QStringLiteral("Num"), c.asInt(QStringLiteral("Num")));
                for (int m = 0; m < 12; ++m) {
                    // Every value goes into the totals, but cells whose value is zero are left
                    // empty.
                    const data::Money v = c.asMoney(forecastMonthField(kind, calendarMonth(m)));
                    totals[std::size_t(m)] += v;
                    if (!v.isZero())
                        row.setValue(months.at(m), v.toDouble());
                }
            });
        }
    };
    const auto totalLine = [&](const QString &text, const std::array<data::Money, 12> &totals) {
        return add(text, [&](data::Record &row) {
            for (int m = 0; m < 12; ++m)
                if (totals[std::size_t(m)] > data::Money())
                    row.setValue(months.at(m), totals[std::size_t(m)].toDouble());
        });
    };
    categoryBlock(EntryKind::Receipt, plan.receipts);
    add(Blank);
    plan.total1Line = totalLine(Total1Line, plan.receipts);
    add(Blank);
    add(Blank);
    categoryBlock(EntryKind::Expense, plan.expenses);
    add(Blank);
    plan.total2Line = totalLine(Total2Line, plan.expenses);
    add(Blank);
    add(Blank);
    // Set before the balance rows, because cumulative starts from openingCash.
    plan.openingCash = seasonOpeningCash(session, p);
    add(PreviousBalanceLine,
        [&](data::Record &row) { row.setValue(QStringLiteral("Anteriorite"), plan.openingCash.toDouble()); });
    plan.balanceLine = add(MonthlyBalanceLine, [&](data::Record &row) {
        for (int m = 0; m < 12; ++m)
            row.setValue(months.at(m), plan.balance(m).toDouble());
    });
    plan.cumulLine = add(CumulLine, [&](data::Record &row) {
        for (int m = 0; m < 12; ++m)
            row.setValue(months.at(m), plan.cumulative(m).toDouble());
    });
    tx.commit();
    return plan;
}

} // namespace corvane::finances
