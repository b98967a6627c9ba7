/*
 * Runs "--sauvegarder" without a window. It finds the data folder as a normal start does, from the
 * option, then the environment variable, then the home folder, and refuses a folder that holds no
 * club data. It then opens the data, writes the backup into the target folder, closes the data and
 * prints the result. Messages go to the standard or error output, and the exit status is 0 on
 * success and 1 otherwise.
 */
#include "app/ScheduledBackup.h"

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "core/backup/Backup.h"
#include "data/DataFolder.h"
#include "data/FileCheck.h"
#include "data/Session.h"
#include "data/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace corvane::app {

namespace {

// \r line breaks become \n, a final newline is added, and the text is flushed at once.
void print(std::FILE *to, const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs((plain + QLatin1Char('\n')).toUtf8().constData(), to);
    std::fflush(to);
}

} // namespace

int runScheduledBackup(const CommandLine &line)
{
    const QString program = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    QStringList named;
    // Only the data folder is passed on, as "--donnees DIR", so chooseDataFolder sees the same
    // choice as a normal start.
    if (!line.dataFolder.isEmpty())
        named << QStringLiteral("--donnees") << line.dataFolder;
    const QString folder =
        chooseDataFolder(named, qEnvironmentVariable("CORVANE_DONNEES"), QDir::homePath()).folder;
    // A backup never makes a new club: a folder without data is a mistake.
    if (data::inspectDataFolder(folder) != data::FolderKind::Data) {
        print(stderr, program + QStringLiteral(" : Le dossier « %1 » ne contient pas les données d'un club. "
                                               "Rien n'a été sauvegardé.")
                                    .arg(QDir::toNativeSeparators(folder)));
        return 1;
    }
    try {
        data::OpenedData opened = data::openDataFolder(folder);
        // A relative target is resolved against the current folder: "sauv" run from /home/x gives
        // /home/x/sauv.
        const QString target = QDir(QDir::currentPath()).absoluteFilePath(line.backupFolder);
        const core::backup::BackupDone done = core::backup::makeBackup(*opened.session, target, false);
        data::closeAndRemember(std::move(opened.session));
        print(stdout, QStringLiteral("Sauvegarde terminée : %1 (%2 octets).")
                          .arg(QDir::toNativeSeparators(done.file))
                          .arg(done.size));
        return 0;
    } catch (const data::StoreError &e) {
        print(stderr, program + QStringLiteral(" : ") + e.message());
        return 1;
    }
}

} // namespace corvane::app
