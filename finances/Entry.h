#pragma once

#include "data/Money.h"
#include "data/Query.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::data {
class ModuleData;
}

namespace corvane::finances {

enum class EntryKind { Receipt, Expense };

// The ledger of a kind ("Recettes", "Depenses") and the field of its amount.
QString ledgerTable(EntryKind kind);
QString amountField(EntryKind kind);

// A receipt or an expense, by value. Only the amount of its own kind is
// carried: the other amount field of a new entry is written as zero.
struct Entry {
    EntryKind kind = EntryKind::Receipt;
    QDate date;
    QString poste;
    QString libelle;
    QString compte;
    QString genre; // the kind's word ("Recette", "Depense") when left empty
    data::Money amount;
    int num = 0; // drawn by postEntry()
    QString piece;
    QString rapprochement;
    QString divers;
    QString nomDuPayeur;
    bool surBordereauBanque = false;
    bool justificatif = false;
    QString activite;
    QString banque;
    QString numCheque;
    // Where the entry is stored; 0 until posted.
    qint64 rowid = 0;

    bool isPosted() const { return rowid != 0; }
    bool isReconciled() const;
};

// Writes a new entry to its ledger with the next operation number (set in
// `entry`, with its rowid). It runs on a savepoint of its own, inside the
// caller's transaction when there is one: an entry refused (KeyViolation for
// a duplicate, RequiredFieldMissing) gives its number back and writes
// nothing, and a caller's rollback takes both the entry and its number.
// A posted entry throws ProgrammingError.
void postEntry(data::ModuleData &md, Entry &entry);
// Rewrites a posted entry, its number kept. Throws as postEntry, and
// StoreError when it was deleted meanwhile.
void updateEntry(data::ModuleData &md, const Entry &entry);
// Deletes a posted entry; false when it was already gone.
bool removeEntry(data::ModuleData &md, const Entry &entry);

// The entries of one ledger; add conditions with where().
data::Query ledger(data::ModuleData &md, EntryKind kind);
// The entries a query on a ledger finds, in order of entry.
std::vector<Entry> entries(const data::Query &query);
std::optional<Entry> firstEntry(const data::Query &query);
// The entry numbered `num` (of category `poste` when one is given).
std::optional<Entry> entryByNumber(data::ModuleData &md, EntryKind kind, int num, const QString &poste = {});

} // namespace corvane::finances
