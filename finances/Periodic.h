#pragma once

#include "finances/GeneratedEntries.h"
#include "finances/Transfer.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::finances {

// A series of identical receipts or expenses spaced one, two, three or six
// months apart: no widget here.

// The periods offered, and their length in months.
QStringList periodChoices();             // "Mensuelle", "Bimensuelle", "Trimestrielle", "Semestrielle"
int periodMonths(const QString &period); // 0 for an unknown period

// The categories offered: every one of `Postes` in the table's order but
// the members' fees, which belong to the player records.
QStringList periodicCategoryChoices(data::ModuleData &md);

// The dates of `count` entries from `start`, `months` apart. The day of the
// start is kept, except where the month is shorter: 30 or 31 become 29 in
// February (28 in a common year), 31 becomes 30 in April, June, September
// and November.
QList<QDate> periodicDates(const QDate &start, int months, int count);

struct PeriodicRequest {
    std::optional<EntryKind> kind; // none chosen yet
    QString period = QStringLiteral("Mensuelle");
    int count = 0;
    QDate start;
    QString amount; // as typed
    QString libelle;
    QString poste;
    QString compte;
    QString activite;
    QString numCheque;
    QString comment;
    bool justificatif = false;
    QString payer;
    QString banque;
};

// Field names the refusals point to.
namespace periodic {
inline const QString Kind = QStringLiteral("Selecteur");
inline const QString Count = QStringLiteral("Mensualites");
inline const QString Start = QStringLiteral("Date");
inline const QString Amount = QStringLiteral("Montant");
inline const QString Poste = QStringLiteral("Poste");
inline const QString Compte = QStringLiteral("Compte");
inline const QString Payer = QStringLiteral("Nom du payeur");
inline const QString Libelle = QStringLiteral("Libelle");
} // namespace periodic

// The first thing that stops a generation, in the order an officer fixes it.
std::optional<InputRefusal> periodicRefusal(const PeriodicRequest &request);
// What is worth a word but stops nothing: no supporting document, no activity.
QStringList periodicWarnings(const PeriodicRequest &request);

// The entries of the series, one a date.
std::vector<Entry> periodicEntries(const PeriodicRequest &request);

// Writes the series in one transaction after asking, for each entry already
// standing, whether to replace it (a pointed one or one on a slip stays).
std::vector<PlannedEntry> generatePeriodic(data::ModuleData &md, const PeriodicRequest &request,
                                           const ReplaceQuestion &replace);

} // namespace corvane::finances
