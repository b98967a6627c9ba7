#pragma once

#include <QString>

namespace corvane::data {

// The club's bank details as the settings keep them, checked on entry.

// The IBAN (or BIC) without blanks, in capitals.
QString ibanCompact(const QString &iban);
// Empty when the IBAN is sound (an empty one included); else why, in French.
QString ibanErreur(const QString &iban);
// Empty when the BIC is sound or empty; else why.
QString bicErreur(const QString &bic);

} // namespace corvane::data
