/*
 * Sorts a data folder into one of three kinds and opens it to match. A missing or empty folder is
 * created. A folder holding the data file is opened, and checked whole unless it is the file last
 * found sound. Any other folder is refused. Once the file is open, one that has schema version 0
 * and no schema entries at all is given a fresh schema, and every other file goes through
 * upgradeSchema. The result is refused unless the players table exists, so the caller gets either
 * a usable session or a StoreError.
 */
#include "data/DataFolder.h"

#include "data/FileCheck.h"
#include "data/Schema.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::data {

FolderKind inspectDataFolder(const QString &dir)
{
    const QDir d(dir);
    // Any entry, hidden and system files included, makes the folder non-empty, so a folder holding
    // only a hidden file counts as Foreign, not New.
    if (!d.exists() || d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return FolderKind::New;
    if (QFileInfo::exists(d.filePath(DataFileName)))
        return FolderKind::Data;
    return FolderKind::Foreign;
}

OpenedData openDataFolder(const QString &dir)
{
    OpenedData out;
    const QString path = QDir(dir).filePath(DataFileName);
    switch (inspectDataFolder(dir)) {
    case FolderKind::Foreign:
        throw StoreError(
            StoreError::Kind::NotDataFolder,
            QStringLiteral("Impossible de localiser les données de l'application dans\rle répertoire à "
                           "partir duquel vous lancez son exécution:\r(%1)\r\rLancez l'application à "
                           "partir du répertoire contenant vos données")
                .arg(QDir::toNativeSeparators(dir)));
    case FolderKind::New:
        if (!QDir().mkpath(dir))
            throw StoreError(
                StoreError::Kind::ReadOnly,
                QStringLiteral("Impossible de créer le dossier de données « %1 ».\rVérifiez que vous "
                               "avez le droit d'y écrire.")
                    .arg(QDir::toNativeSeparators(dir)));
        out.session = Session::open(path, true);
        break;
    case FolderKind::Data: {
        // Asked before opening: the open session keeps a journal beside the
        // file, which would look like the trace of a run that did not end.
        const bool known = knownSound(path);
        out.session = Session::open(path, false);
        if (!known) {
            // A damaged file throws here, before the schema step below can write to it, and it is
            // not remembered as sound.
            checkDataFile(*out.session);
            rememberSound(path);
        }
        break;
    }
    }
    Session &s = *out.session;
    // A creation that was interrupted left a file without any table: it is
    // created again from the start.
    Statement count(s, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // A failed step and a count above zero both leave blank false, so only a master table with
    // zero rows counts as an interrupted creation.
    const bool blank = count.step() && count.columnInt(0) == 0;
    // Reset before the schema is created or upgraded, so this statement is no longer in the middle
    // of its read.
    count.reset();
    // Both conditions are needed: a file with version 0 that still has tables is upgraded rather
    // than built over.
    if (s.schemaVersion() == 0 && blank) {
        createSchema(s);
        out.created = true;
    } else {
        upgradeSchema(s);
    }
    // Checked after creation or upgrade, so a file that passed both but lacks the players table is
    // still refused as damaged.
    if (!s.tableExists(QStringLiteral("Joueurs")))
        throw StoreError(
            StoreError::Kind::Damaged,
            QStringLiteral("Le fichier de données « %1 » est endommagé : la table des joueurs est "
                           "introuvable.")
                .arg(QDir::toNativeSeparators(path)));
    return out;
}

} // namespace corvane::data
