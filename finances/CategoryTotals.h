#pragma once

#include "data/Money.h"

#include <QString>

#include <vector>

namespace corvane::data {
class Session;
}

namespace corvane::finances {

// The totals of the ledgers by category as the entries are written,
// whatever the category list says. No widget here.

struct CategoryTotal {
    QString poste;
    data::Money receipts, expenses;
    data::Money difference() const { return receipts - expenses; }
};

// Every category name met in the ledgers (receipts first), names that
// differ only by capitals counted as one and named by the spelling met
// first, sorted alphabetically without regard to capitals or accents; its
// receipts and expenses added up in the store. Written into `Bilposte`
// (emptied first), the number left empty.
std::vector<CategoryTotal> computeCategoryTotals(data::Session &session);

// The sum of the differences: every receipt less every expense of the
// season, opening balances and both halves of transfers included.
data::Money globalDifference(const std::vector<CategoryTotal> &totals);

} // namespace corvane::finances
