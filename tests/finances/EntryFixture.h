#pragma once

#include "finances/Entry.h"
#include "finances/ReservedWords.h"

namespace corvane::test {

// Posts an entry of the ledger with what it requires, on the "Banque" account;
// a receipt on a slip is on slip 17.
inline finances::Entry postTestEntry(data::ModuleData &md, finances::EntryKind kind, const QString &libelle,
                                     data::Money amount, const QString &poste, bool reconciled = false,
                                     bool onSlip = false)
{
    finances::Entry e;
    e.kind = kind;
    e.date = QDate(2024, 10, 1);
    e.poste = poste;
    e.libelle = libelle;
    e.compte = QStringLiteral("Banque");
    e.amount = amount;
    e.nomDuPayeur = QStringLiteral("DUPONT Jean");
    e.rapprochement = reconciled ? finances::ReconciledMark : QString();
    e.surBordereauBanque = onSlip;
    e.piece = onSlip ? QStringLiteral("17") : QString();
    finances::postEntry(md, e);
    return e;
}

} // namespace corvane::test
