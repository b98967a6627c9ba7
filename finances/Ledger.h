#pragma once

#include "data/Money.h"
#include "finances/Entry.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace corvane::data {
class ModuleData;
struct Parametres;
class RecordView;
class Table;
} // namespace corvane::data

namespace corvane::finances {

// The ledger's rules, for its windows and for anything else that shows,
// changes or deletes entries one by one: no widget here.

// The words of a kind in the program's texts.
QString kindWord(EntryKind kind);       // "recette", "dépense"
QString kindWordPlural(EntryKind kind); // "recettes", "dépenses"
QString ledgerCaption(EntryKind kind);  // "Fiche de recette"

// The six sums of the ledger's two tabs.
struct LedgerTotals {
    data::Money receipts, reconciledReceipts, expenses, reconciledExpenses;
    data::Money balance() const { return receipts - expenses; }
    data::Money reconciledBalance() const { return reconciledReceipts - reconciledExpenses; }
};
// Added up over the records both cursors show (an entry being typed counts
// with its typed amount), without moving them.
LedgerTotals ledgerTotals(const data::Table &recettes, const data::Table &depenses);
// "Solde des recettes et dépenses: 100,00 €", "dont soldes des rapprochées: 70,00 €".
QString balanceText(const LedgerTotals &totals);
QString reconciledBalanceText(const LedgerTotals &totals);
// "Montant total des recettes: 150,00 €" (under the printed list's title).
QString printedTotalText(EntryKind kind, data::Money total);

// Whether an entry read through a cursor or a view is pointed ("R").
bool isReconciledRecord(const data::RecordView &entry);

// Whether a receipt is on a deposit slip: flagged and carrying the slip's
// number. The opening balance is flagged too, only to keep it off the
// slips, and is on none.
bool isOnDepositSlip(const data::Table &receipt);

// Why the current entry may not be deleted (the first rule that applies),
// or an empty text; and the question asked before a deletion.
QString deletionRefusal(EntryKind kind, const data::Table &entry);
QString deletionQuestion(EntryKind kind);

// The fields of an existing entry that may not change. A pointed entry and a
// fee receipt keep their date, amount, account and wording (a fee receipt
// its category too: it is found again by its member through it); a receipt
// on a deposit slip keeps its amount and account, which the slip's total
// counts; an opening balance keeps its category and may still be corrected
// in amount.
struct EntryLocks {
    bool date = false, amount = false, compte = false, libelle = false, poste = false;
    bool any() const { return date || amount || compte || libelle || poste; }
};
EntryLocks entryLocks(EntryKind kind, const data::Table &entry);

// The values of a new entry: its kind's word, today, the first account,
// both amounts zero, no payer, no activity, not on a slip, no document.
void setNewEntryDefaults(data::Table &entry, EntryKind kind, const QString &firstAccount,
                         const QDate &today = QDate::currentDate());

// What stops a post, in the order an officer fixes it: a date that does not
// exist, no category, no account, an amount not above zero. Empty when the
// entry may be posted.
QString postRefusal(EntryKind kind, const data::Table &entry);

// Gives a new entry the next operation number, inside the transaction of
// its post: a post refused gives it back, and the next try draws it again.
void numberNewEntry(data::ModuleData &md, data::Table &entry);

// The categories a window offers for the kind ("En recette" / "En dépense"),
// in the table's order, never the members' fees; the club's accounts in
// settings order, empty names left out.
QStringList categoryChoices(data::ModuleData &md, EntryKind kind);
QStringList accountChoices(const data::Parametres &p);

} // namespace corvane::finances
