#pragma once

#include "finances/Entry.h"

#include <functional>
#include <optional>
#include <vector>

namespace corvane::data {
class ModuleData;
}

namespace corvane::finances {

// Entries the program writes for the officer (the two halves of a transfer,
// a series of periodic entries) and the entries already standing in their
// place: no widget here.

// The entry of the same ledger with the same date, category, label and
// account, the four fields no two entries of a ledger share.
std::optional<Entry> sameEntry(data::ModuleData &md, const Entry &entry);

// Whether a standing entry must stay as it is whatever the officer answers:
// pointed against the bank statement, or on a deposit slip.
bool isFrozenEntry(const Entry &entry);

// An entry to write, with the one standing in its place when there is one.
struct PlannedEntry {
    Entry entry;
    std::optional<Entry> existing;
    bool write = true; // false: the standing entry is kept
};

// Asked for each standing entry that may be replaced; true to replace it.
using ReplaceQuestion = std::function<bool(const Entry &existing)>;

// Finds the entry standing in the place of each one and asks whether to
// replace it; a frozen one is kept without a question.
std::vector<PlannedEntry> planEntries(data::ModuleData &md, const std::vector<Entry> &entries,
                                      const ReplaceQuestion &replace);

// Writes the planned entries in one transaction, in order: a new entry with
// the next operation number, a replaced one over the standing entry with
// its number kept. The entries written take their numbers and places.
void writePlanned(data::ModuleData &md, std::vector<PlannedEntry> &plan);

// How many planned entries keep a frozen standing entry.
int frozenKept(const std::vector<PlannedEntry> &plan);

} // namespace corvane::finances
