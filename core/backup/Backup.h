#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace corvane::data {
class Session;
}

namespace corvane::core::backup {

struct BackupDone {
    QString file;       // the copy of the data file
    QString markerLine; // "sauvegarde du ..."
    qint64 size = 0;    // bytes saved
};

// The error when the folder chosen is the data folder itself.
QString sameFolderBackupError();

// Backs the data up into `folder` (made when missing): the old marker is
// removed first; the data file, compacted first when asked, is copied
// whole and consistent without the left-out tables, beside its place,
// then put in it; the marker is written last, and the backup record
// (`Datexpor`: date and folder) is written with it, in the data and in the
// copy. Any failure throws StoreError with a French message naming the
// file: no marker is left, and `Datexpor` keeps its previous backup.
// `progress(percent)` follows the copy.
BackupDone makeBackup(data::Session &live, const QString &folder, bool compact,
                      const std::function<void(int percent)> &progress = {},
                      const QDateTime &now = QDateTime::currentDateTime());

} // namespace corvane::core::backup
