#pragma once

#include <QDate>
#include <QString>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::equipment {

inline const QString MatPrets = QStringLiteral("MatPrets");

// A new loan: no size, nothing lent, no deposit, unpaid, lent today.
void setNewLoanDefaults(data::Table &prets, const QDate &today = QDate::currentDate());

// Copies the characteristics of the register's item of that designation
// into the loan (the last one in the register's order when several share
// it); false, and the loan unchanged, when no item has it.
bool copyItemCharacteristics(data::Session &session, data::Table &prets, const QString &designation);

// Whether the loan on the cursor names an item of the register by its six
// fields: a loan that does not is left out of the recount.
bool loanNamesAnItem(data::Session &session, const data::Table &prets);
inline const QString UnknownItemWarning =
    QStringLiteral("Aucun matériel de la liste ne correspond à cette désignation :\rce prêt ne sera pas "
                   "décompté du stock.");

struct Recount {
    int loansCounted = 0;
    int loansSkipped = 0; // naming no item of the register
};

// Carries the loans into the register, in one transaction: each item's
// "Nb pretes" becomes the sum of the quantities its loans name and its
// "Stock actuel" moves by what "Nb pretes" moved (the quantities no longer
// on loan come back to it), so that recounting again changes nothing. "En
// pret" tells whether a loan names the item.
Recount recountLoans(data::Session &session);

} // namespace corvane::equipment
