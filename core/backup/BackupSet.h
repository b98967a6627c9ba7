#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::data {
class Session;
}

namespace corvane::core::backup {

// A backup is a folder holding a copy of the data file and, written last,
// the marker file: the only sign that the folder holds a finished backup.
inline const QString MarkerFileName = QStringLiteral("Sauvegarde.ini");

// The copy of the data file in a backup folder.
QString backupFile(const QString &folder);
QString markerFile(const QString &folder);

// The tables neither saved nor restored: the national lists of towns and of
// clubs, the working copy of the members, the rights of the user, and every
// scratch table (the program's own working tables, "Tempo..." included).
QStringList leftOutTables(data::Session &session);

// True when both name the same folder, whatever the spelling: a trailing
// "/", "." or ".." parts, or a link to it.
bool sameFolder(const QString &a, const QString &b);
// The folder of the session's data file.
QString dataFolderOf(const data::Session &session);

// Bytes of the data to save, as the data file and its journal hold them now.
qint64 dataSize(const data::Session &session);

// The marker's two lines: "sauvegarde du <date> à <heure>", then the size
// in bytes of the data saved. `size` is -1 when the second line is not a
// number: never a divisor unchecked.
struct Marker {
    QString line;
    QString sizeText;
    qint64 size = -1;
};
QString markerLine(const QDateTime &when);
// Nothing when the folder holds no marker; StoreError when it cannot be read.
std::optional<Marker> readMarker(const QString &folder);
// Written whole or not at all. Throws StoreError naming the file.
void writeMarker(const QString &folder, const Marker &marker);

// The program-wide folders of the two windows: the last chosen, else the
// "Sauvegarde" working folder of the data folder open now.
QString currentBackupFolder();
void setCurrentBackupFolder(const QString &folder);
QString currentRestoreFolder();
void setCurrentRestoreFolder(const QString &folder);

} // namespace corvane::core::backup
