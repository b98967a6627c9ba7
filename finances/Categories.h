#pragma once

#include "data/Money.h"
#include "finances/Entry.h"

#include <QString>

#include <optional>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::finances {

// The accounting categories ("postes d'affectation") and their forecasts, for
// the categories' windows: no widget here. The rules work on the current
// record of a cursor over `Postes`.

// "Cotisations" and "Virement interne entre comptes": the program writes
// them, their names never change and they are never created a second time.
bool isReservedCategory(const QString &name);

// The field of a month's forecast: "PrevR1" (receipts, January) … "PrevD12".
QString forecastMonthField(EntryKind kind, int month);

// A new category's values: neither kind, no alert, and every forecast at
// zero, so that every month is a figure in the list as in the workbook.
void setNewCategoryDefaults(data::Table &postes);

// Why the category being edited may not be stored, the first check that
// fails; `error` tells an error from a warning. `isNew` for a category being
// created. Another category already named alike refuses too: the
// selectors would offer the same name twice and the entries would mix.
struct CategoryRefusal {
    QString text;
    bool error = false;
};
std::optional<CategoryRefusal> categoryRefusal(const data::Table &postes, bool isNew);

// The season's forecasts as the sum of their months, and the global
// forecast as receipts less expenses, on the record being edited.
void sumForecasts(data::Table &postes);

// The season's forecasts when an edit began; the first kind whose season
// figure was typed during the edit and is not the sum of its months, which
// the post would silently replace by that sum.
struct SeasonForecasts {
    data::Money receipts;
    data::Money expenses;
};
SeasonForecasts seasonForecasts(const data::Table &postes);
std::optional<EntryKind> seasonTypedApart(const data::Table &postes, const SeasonForecasts &atStart);
data::Money seasonForecast(const data::Table &postes, EntryKind kind);

// Spreads the annual forecast of a kind over the twelve months: a twelfth
// rounded to the cent (halves to the even cent) each month, June (the
// season's last month) taking what the rounding left. Puts the record in
// editing; the post makes the annual forecast the sum of the months again.
void spreadForecast(data::Table &postes, EntryKind kind);

// Gives the entries of category `from` the name `to` wherever a category is
// named: receipts, expenses and travel sheets. Runs in the caller's
// transaction (a category's post); returns how many records changed.
int renameCategory(data::Session &session, const QString &from, const QString &to);

// Why the category `name` may not be deleted, or an empty text; and the
// question asked before.
QString categoryDeletionRefusal(data::Session &session, const QString &name);
QString categoryDeletionQuestion(const QString &name);

// Whether the forecasts balance: receipts less expenses over every category
// the cursor shows, rounded to the cent, and its sentence.
enum class BudgetOutcome { Profit, Loss, Balanced };
struct BudgetBalance {
    data::Money difference;
    BudgetOutcome outcome = BudgetOutcome::Balanced;
    QString text;
};
BudgetBalance budgetBalance(const data::Table &postes);

// Exchanges the whole content of the current category with the one `step`
// records away (-1 up, +1 down), number included, both posted in one
// transaction; the cursor follows the moved category. False, and nothing
// changed, at either end of the list.
bool moveCategory(data::Table &postes, int step);

} // namespace corvane::finances
