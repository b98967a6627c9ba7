#pragma once

#include "finances/GeneratedEntries.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::finances {

// A move of money between two of the club's accounts: a receipt on the
// account credited and an expense on the account debited, both in the
// reserved transfer category. No widget here.
struct TransferRequest {
    QDate date;
    QString amount; // as typed
    QString from;   // the account debited
    QString to;     // the account credited
    QString reason;
    QString comment;
};

// What a dialog must fix before anything is written, with the field to put
// the focus on.
struct InputRefusal {
    QString message;
    QString field;
};

// Field names the refusals point to.
namespace transfer {
inline const QString Date = QStringLiteral("Date");
inline const QString Amount = QStringLiteral("Montant");
inline const QString From = QStringLiteral("Depuis");
inline const QString To = QStringLiteral("Vers");
inline const QString Reason = QStringLiteral("Motif");
inline const QString Comment = QStringLiteral("Commentaire");
} // namespace transfer

// The first thing wrong with the request, in the order an officer fixes it.
std::optional<InputRefusal> transferRefusal(const TransferRequest &request);

// The two halves, receipt first ("Virement depuis …", "Virement vers …").
std::vector<Entry> transferEntries(const TransferRequest &request);

// Writes both halves in one transaction after asking, for a half already
// standing, whether to replace it (a pointed one or one on a slip stays).
// Returns the plan that was written.
std::vector<PlannedEntry> writeTransfer(data::ModuleData &md, const TransferRequest &request,
                                        const ReplaceQuestion &replace);

// The question asked for a standing entry of a kind.
QString replaceQuestion(EntryKind kind);

} // namespace corvane::finances
