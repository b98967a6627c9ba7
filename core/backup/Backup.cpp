/*
 * Makes a backup in an order that keeps the marker file meaningful: refuse the data folder, create
 * the target, delete any old marker, compact when asked, copy the data file without the left-out
 * tables, then record the backup in the live data and write the new marker before one commit. The
 * copy gets its own Datexpor record through the callback handed to the copy routine. Progress goes
 * 0, up to 95 during the copy, then 100 after the commit.
 */
#include "core/backup/Backup.h"

#include "core/backup/BackupSet.h"
#include "data/DataFileCopy.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::core::backup {

using data::StoreError;

namespace {

// The first record of `Datexpor`, made when the table is empty.
void recordBackup(data::Session &session, const QString &folder, const QDate &day)
{
    // Only the first record is read and rewritten, so Datexpor holds a single backup record; an
    // empty table gets a new record of its definition.
    std::optional<data::Record> r = data::Query(session, QStringLiteral("Datexpor")).first();
    if (!r)
        r.emplace(session.definition(QStringLiteral("Datexpor")));
    r->setValue(QStringLiteral("Date de sauvegarde"), day);
    r->setValue(QStringLiteral("Repertoire sauvegarde"), QDir::toNativeSeparators(folder));
    data::saveRecord(session, *r);
}

StoreError failure(const QString &text)
{
    return StoreError(StoreError::Kind::General, text);
}

} // namespace

QString sameFolderBackupError()
{
    return QStringLiteral(
        "Impossible d'effectuer la sauvegarde sur le\rmême répertoire que l'application courante");
}

BackupDone makeBackup(data::Session &live, const QString &folder, bool compact,
                      const std::function<void(int)> &progress, const QDateTime &now)
{
    if (sameFolder(folder, dataFolderOf(live)))
        throw failure(sameFolderBackupError());
    if (!QDir().mkpath(folder))
        throw failure(QStringLiteral("Le répertoire de sauvegarde « %1 » n'a pas pu être créé.")
                          .arg(QDir::toNativeSeparators(folder)));
    // The marker goes first: from here until the end, the folder is not a
    // finished backup, whatever stops the work.
    const QString marker = markerFile(folder);
    // An old marker that cannot be removed stops the work before anything is copied, so a stale
    // marker never describes a new copy.
    if (QFileInfo::exists(marker) && !QFile::remove(marker))
        throw failure(QStringLiteral("Le fichier « %1 » n'a pas pu être supprimé.")
                          .arg(QDir::toNativeSeparators(marker)));
    if (compact)
        data::compactDataFile(live);
    if (progress)
        progress(0);
    BackupDone done;
    done.file = backupFile(folder);
    data::copyDataFileWithout(
        live, done.file, leftOutTables(live),
        // The copy carries its own backup record: restored, it says when it
        // was made.
        [&](data::Session &copy) { recordBackup(copy, folder, now.date()); },
        [&](int pages, int total) {
            // Pages are widened to 64 bits before the product: 500 of 2000 pages give 500 * 95 /
            // 2000 = 23. A zero total reports nothing.
            if (progress && total > 0)
                progress(int(qint64(pages) * 95 / total));
        });
    done.size = QFileInfo(done.file).size();
    done.markerLine = markerLine(now);

    // The Datexpor update and the marker write come before the commit; if writing the marker
    // throws, the commit is never reached.
    data::Session::Transaction tx(live);
    recordBackup(live, folder, now.date());
    writeMarker(folder, Marker{done.markerLine, QString::number(done.size), done.size});
    try {
        tx.commit();
    } catch (...) {
        // A failed commit removes the marker just written, so the folder does not look like a
        // finished backup.
        QFile::remove(marker);
        throw;
    }
    if (progress)
        progress(100);
    return done;
}

} // namespace corvane::core::backup
