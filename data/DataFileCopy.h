#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::data {

class Session;

// Rebuilds the data file without the space of deleted records (SQLite's
// VACUUM). Refused in the middle of a transaction. Throws StoreError.
void compactDataFile(Session &session);

// A copy of the data file of `source` at `target` without the tables of
// `leftOut` (names in any case): a consistent copy of the file as last
// committed (copyDataFile), the tables dropped from it and `finish` run on
// it, all in one transaction, then closed as one plain file (no journal
// beside it) and only then put in the place of `target`. A failure, or an
// end of the process at any step, leaves whatever was at `target` as it
// was; what was begun beside it is removed by the next copy to the same
// place. `progress(done, total)` follows the copy of the pages and may throw
// to stop it. Throws StoreError.
void copyDataFileWithout(Session &source, const QString &target, const QStringList &leftOut,
                         const std::function<void(Session &copy)> &finish = {},
                         const std::function<void(int done, int total)> &progress = {});

} // namespace corvane::data
