/*
 * Compares a trimmed Rapprochement value to ReconciledMark case-insensitively, so " r " counts as
 * reconciled.
 */
#include "finances/ReservedWords.h"

namespace corvane::finances {

bool isReconciled(const QString &rapprochement)
{
    return rapprochement.trimmed().compare(ReconciledMark, Qt::CaseInsensitive) == 0;
}

} // namespace corvane::finances
