#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "finances/Entry.h"

namespace corvane::data {
class ModuleData;
class Record;
} // namespace corvane::data

namespace corvane::finances {

// Pointing the ledger against the bank statement: the entries of one account
// are copied as work rows into `Rapprochement`, and ticking a row writes the
// mark "R" into the row and into the ledger entry it copies, together. No
// widget here.

// The work table and the component its cursor is.
inline const QString WorkTable = QStringLiteral("Rapprochement");

// Appends the work row copying a ledger entry of the kind: its date,
// category, wording, account, number, document, mark, comment, payer and
// cheque number, and its amount (the other kind's amount stays empty).
void addWorkRow(data::ModuleData &md, const data::Record &entry, EntryKind kind);

// Empties the work rows and copies the account's receipts, then its
// expenses: only those not yet pointed when `onlyUnpointed`. Returns how
// many rows were copied.
int buildPointingRows(data::ModuleData &md, const QString &account, bool onlyUnpointed);

// The ledger entry a work row copies: same kind, date, category, wording,
// account and amount. None when it was changed or deleted meanwhile.
std::optional<data::Record> ledgerEntryOf(data::ModuleData &md, const data::Record &row);

enum class PointResult {
    Done,
    Unchanged,     // the row was already as asked
    EntryNotFound, // its ledger entry is gone: the row is left as it was
};
// Points (or unpoints) the work row stored at `rowid` and its ledger entry,
// in one transaction.
PointResult setPointed(data::ModuleData &md, qint64 rowid, bool pointed);
// What the officer reads when a row's entry could not be found.
QString entryNotFoundText();

// The cheque slips that may be pointed at once: those whose first receipt
// among the work rows is not yet pointed, by number, in the slips' order.
QStringList slipChoices(data::ModuleData &md);
// Points every work row that copies a receipt of cheque slip `number`, with
// its ledger receipt, in one transaction; expenses and cash-slip receipts
// carrying the same number are left alone. Returns how many were pointed.
int pointSlip(data::ModuleData &md, int number);

} // namespace corvane::finances
