/*
 * Defines a backup folder: where the copy and the marker live, which tables stay out, how two
 * folder paths are compared, and how the marker's two lines are read and written. The folders
 * chosen in the backup and restore windows are held in two function-local statics, so they outlive
 * each window and are shared by the whole program until it ends; empty means the Sauvegarde folder
 * of the application folders.
 */
#include "core/backup/BackupSet.h"

#include "data/AppFolders.h"
#include "data/DataFolder.h"
#include "data/Session.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvane::core::backup {

using data::StoreError;

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString backupFile(const QString &folder)
{
    return QDir(folder).filePath(data::DataFileName);
}

QString markerFile(const QString &folder)
{
    return QDir(folder).filePath(MarkerFileName);
}

QStringList leftOutTables(data::Session &session)
{
    // Matched without regard to case.
    static const QStringList named{QStringLiteral("CodPostTotale"), QStringLiteral("TableListe"),
                                   QStringLiteral("Droits"), QStringLiteral("Profil"),
                                   QStringLiteral("ClubsTotale")};
    QStringList out;
    for (const QString &name : session.tableNames()) {
        const data::TableDef *def = session.findDefinition(name);
        // A table is left out when it is named here, starts with "Tempo" in any case, or has a
        // definition not flagged as user data; a table with no definition is kept unless named or
        // a Tempo table.
        if (named.contains(name, Qt::CaseInsensitive) ||
            name.startsWith(QLatin1String("Tempo"), Qt::CaseInsensitive) || (def && !def->userData))
            out << name;
    }
    return out;
}

bool sameFolder(const QString &a, const QString &b)
{
    // An empty path never matches, not even another empty path.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // A folder that exists is compared by its real path, links resolved;
    // one that does not yet exist cannot be the data folder's link.
    const auto real = [](const QString &p) {
        const QString canonical = QFileInfo(p).canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist; then the cleaned absolute
        // path is compared, so "C:/Club/Data/../Data/" and "C:/Club/Data" are equal.
        return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(p).absoluteFilePath()) : canonical;
    };
    return real(a) == real(b);
}

QString dataFolderOf(const data::Session &session)
{
    return QFileInfo(session.path()).absolutePath();
}

qint64 dataSize(const data::Session &session)
{
    // Adds the "-wal" journal beside the data file; a missing journal counts 0 bytes, as QFileInfo
    // gives 0 for a missing file.
    return QFileInfo(session.path()).size() + QFileInfo(session.path() + QStringLiteral("-wal")).size();
}

QString markerLine(const QDateTime &when)
{
    return QStringLiteral("sauvegarde du %1 à %2")
        .arg(when.date().toString(QStringLiteral("dd/MM/yyyy")),
             when.time().toString(QStringLiteral("HH:mm:ss")));
}

std::optional<Marker> readMarker(const QString &folder)
{
    const QString path = markerFile(folder);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2")
                             .arg(native(path), file.errorString()));
    Marker m;
    // The first line is the text, the second the size; a missing line reads as empty.
    m.line = QString::fromUtf8(file.readLine()).trimmed();
    m.sizeText = QString::fromUtf8(file.readLine()).trimmed();
    bool ok = false;
    const qint64 size = m.sizeText.toLongLong(&ok);
    // "12345" gives 12345; "", "-3" or "12 Ko" give -1.
    m.size = ok && size >= 0 ? size : -1;
    return m;
}

void writeMarker(const QString &folder, const Marker &marker)
{
    const QString path = markerFile(folder);
    QSaveFile file(path);
    const QByteArray text = (marker.line + QLatin1Char('\n') + marker.sizeText + QLatin1Char('\n')).toUtf8();
    // QSaveFile writes to a temporary file and replaces the marker only on commit, so a failed or
    // short write leaves any previous marker file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : %2")
                             .arg(native(path), file.errorString()));
}

namespace {

QString &chosenBackupFolder()
{
    static QString folder;
    return folder;
}

QString &chosenRestoreFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString currentBackupFolder()
{
    const QString &f = chosenBackupFolder();
    // Nothing chosen yet falls back to the Sauvegarde folder as the application folders give it at
    // the time of the call.
    return f.isEmpty() ? data::appFolders().sauvegarde() : f;
}

void setCurrentBackupFolder(const QString &folder)
{
    chosenBackupFolder() = folder;
}

QString currentRestoreFolder()
{
    const QString &f = chosenRestoreFolder();
    return f.isEmpty() ? data::appFolders().sauvegarde() : f;
}

void setCurrentRestoreFolder(const QString &folder)
{
    chosenRestoreFolder() = folder;
}

} // namespace corvane::core::backup
