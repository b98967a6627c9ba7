/*
 * Restores a backup only after checking everything that could fail before the data are touched:
 * not the data folder, a marker present, the backup opening read-only and passing the file check,
 * a schema no newer than this program's, and every live table not left out present in it. Only
 * then are the tables copied inside one transaction and, for an older backup, the live schema
 * version is set to the backup's and upgraded before the commit.
 */
#include "core/backup/Restore.h"

#include "core/backup/BackupSet.h"
#include "data/DatabaseCopy.h"
#include "data/FileCheck.h"
#include "data/Schema.h"
#include "data/Session.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::core::backup {

using data::StoreError;

namespace {

const QString CannotGoOn = QStringLiteral("\rLa restauration ne peut pas continuer.");

StoreError failure(const QString &text)
{
    // The CannotGoOn line follows each message built here; the two errors thrown directly by
    // restoreBackup (same folder, no marker) do not carry it.
    return StoreError(StoreError::Kind::General, text + CannotGoOn);
}

// The backup's data file, opened for reading and checked whole.
std::unique_ptr<data::Session> openBackup(const QString &folder)
{
    const QString file = backupFile(folder);
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo(file).isFile())
        throw failure(QStringLiteral("Le fichier %1 est introuvable.").arg(shown));
    std::unique_ptr<data::Session> backup;
    try {
        backup = data::Session::openReadOnly(file);
        data::checkDataFile(*backup);
    } catch (const StoreError &e) {
        // Only Damaged errors are reworded; any other StoreError goes up with its own message.
        if (e.kind() != StoreError::Kind::Damaged)
            throw;
        throw failure(
            QStringLiteral("Le fichier %1 est endommagé ou n'est pas une sauvegarde de Corvane.").arg(shown));
    }
    // An older or equal version passes; a newer one is refused before any table is copied.
    if (backup->schemaVersion() > data::CurrentSchemaVersion)
        throw failure(QStringLiteral("La sauvegarde %1 a été faite par une version plus récente de Corvane.")
                          .arg(shown));
    return backup;
}

} // namespace

QString noBackupWarning()
{
    return QStringLiteral("Le répertoire choisi ne contient aucune\rsauvegarde effectuée avec ce logiciel.");
}

QString sameFolderRestoreError()
{
    return QStringLiteral(
        "Impossible d'effectuer la restauration à partir\rdu même répertoire que l'application courante");
}

void restoreBackup(data::Session &live, const QString &folder, const std::function<void(int)> &progress)
{
    if (sameFolder(folder, dataFolderOf(live)))
        throw StoreError(StoreError::Kind::General, sameFolderRestoreError());
    if (!readMarker(folder))
        throw StoreError(StoreError::Kind::General, noBackupWarning());
    std::unique_ptr<data::Session> backup = openBackup(folder);
    QStringList leftOut = leftOutTables(live);
    // The left-out lists of both files are merged, so a table left out in either is neither
    // checked nor copied.
    leftOut << leftOutTables(*backup);
    for (const QString &table : live.tableNames())
        if (!leftOut.contains(table, Qt::CaseInsensitive) && !backup->tableExists(table))
            throw failure(QStringLiteral("La table « %1 » est introuvable dans le fichier %2.")
                              .arg(table, QDir::toNativeSeparators(backupFile(folder))));

    const int version = backup->schemaVersion();
    data::Session::Transaction tx(live);
    data::copyTables(*backup, live, leftOut, [&](const data::TableCopyStep &step) {
        if (progress && step.count > 0)
            progress(step.index * 95 / step.count);
    });
    if (version < data::CurrentSchemaVersion) {
        // The live version is set to the backup's so that upgradeSchema starts from the layout
        // just restored.
        live.setSchemaVersion(version);
        data::upgradeSchema(live);
    }
    tx.commit();
    if (progress)
        progress(100);
}

} // namespace corvane::core::backup
