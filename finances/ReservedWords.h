#pragma once

#include <QString>

namespace corvane::finances {

// Words of the ledgers that the program itself reads or writes: entries are
// recognised by them, so they are never spelt anywhere else.

// `Genre` of a receipt and of an expense.
inline const QString ReceiptGenre = QStringLiteral("Recette");
inline const QString ExpenseGenre = QStringLiteral("Depense");

// `Rapprochement` of an entry pointed against the bank statement.
inline const QString ReconciledMark = QStringLiteral("R");

// Categories (`Poste`) the program writes: the members' fees, the opening
// balance of each account, and a move of money between two of the club's
// accounts.
inline const QString FeeCategory = QStringLiteral("Cotisations");
inline const QString OpeningBalanceCategory = QStringLiteral("En caisse début saison:");
inline const QString InternalTransferCategory = QStringLiteral("Virement interne entre comptes");

// Whether a `Rapprochement` value marks the entry as pointed: the mark, in
// either case, blanks around it ignored.
bool isReconciled(const QString &rapprochement);

} // namespace corvane::finances
