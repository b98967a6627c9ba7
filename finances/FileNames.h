#pragma once

#include <QString>

namespace corvane::finances {

// A file or sheet name built from a name the officer typed (an account, an
// activity, a category): the characters a file or sheet name cannot hold
// ("/ \ : ? * [ ]") become "_". A sheet name is also cut to 31 characters.
QString safeFileName(const QString &name);
QString safeSheetName(const QString &name);

} // namespace corvane::finances
