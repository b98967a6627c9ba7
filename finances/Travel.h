#pragma once

#include "finances/Entry.h"

#include <QString>

namespace corvane::data {
class ModuleData;
class Record;
class Table;
} // namespace corvane::data

namespace corvane::finances {

// Travel-expense sheets (`Deplacements`) and the expense each may have in
// the ledger, linked by its operation number: no widget here.

// The mileage amount and the sheet's total, in extended precision and
// stored as they come, without the ledger's rounding.
struct TravelAmounts {
    double prixTotal = 0;
    double montantGlobal = 0;
};
TravelAmounts travelAmounts(qint64 kilometres, double prixUnitaire, double autres1, double autres2,
                            double autres3);
// Sets `Prix total` and `Montant global` of the sheet being edited from its
// five inputs.
void recomputeTravel(data::Table &sheet);

// Whether the sheet may go into the ledger: its date, member, payment date,
// purpose, account and category filled, and a total above zero.
bool canBookTravel(const data::Table &sheet);

// The expense that stands for a sheet in the ledger.
Entry travelExpense(const data::Record &sheet);

// Puts the stored sheet into the ledger: draws the number, writes it on the
// sheet, writes the expense and sets `En compta`, all in one transaction.
// Throws KeyViolation when the same expense already stands (nothing is then
// written), and StoreError when the sheet cannot be booked.
void bookTravel(data::ModuleData &md, qint64 sheetRowid);

// Takes the sheet's expense out of the ledger and clears `En compta`, in one
// transaction; `Num` keeps its value. Returns the refusal (the expense is
// pointed against the bank statement) or an empty text once done.
QString unbookTravel(data::ModuleData &md, qint64 sheetRowid);

// The text of the ledger button for the sheet's state.
QString bookingCaption(bool booked);

} // namespace corvane::finances
