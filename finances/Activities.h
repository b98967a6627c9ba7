#pragma once

#include <QString>
#include <QStringList>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::finances {

// The club's activities and their forecasts, for their windows: no widget
// here. The rules work on the current record of a cursor over `Activites`.

// Why the activity being edited may not be stored, or an empty text: no
// name, or the name of another activity (a rename would merge the two
// activities' entries for good).
QString activityRefusal(const data::Table &activites, bool isNew);

// The global forecast as receipts less expenses, on the record being edited.
void sumActivityForecast(data::Table &activites);

// Gives the entries of activity `from` the name `to`: receipts, expenses
// and travel sheets. Runs in the caller's transaction (the activity's
// post); returns how many records changed.
int renameActivity(data::Session &session, const QString &from, const QString &to);

// Every activity name in the table's order.
QStringList activityNames(data::Session &session);

} // namespace corvane::finances
