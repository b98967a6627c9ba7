#pragma once

#include <QString>

#include <functional>

namespace corvane::data {
class Session;
}

namespace corvane::core::backup {

QString noBackupWarning();        // the folder holds no marker
QString sameFolderRestoreError(); // the folder is the data folder itself

// Restores the backup of `folder` into the data. The whole backup is
// checked first (its marker, its data file whole and undamaged, written by
// this version of the program or an older one, and every saved table of
// the data present in it); then every saved table is replaced in one
// transaction, brought to this version's layout when the backup is older.
// The left-out tables keep their current content. Any failure throws
// StoreError with a French message and changes nothing.
// `progress(percent)` follows the tables.
void restoreBackup(data::Session &live, const QString &folder,
                   const std::function<void(int percent)> &progress = {});

} // namespace corvane::core::backup
