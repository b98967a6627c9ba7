// The backup: a copy of the data without the left-out tables, the marker
// written last, the backup record; and every way it can fail leaving no
// marker and the previous backup record.
#include "core/backup/Backup.h"
#include "core/backup/BackupSet.h"
#include "data/DataFolder.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "tests/core/backup/BackupFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;
using namespace corvane::core::backup;

namespace {

// Each test gets a fresh club and a temporary folder outside it; target() is the folder "cle"
// inside that one.
class Backup : public ::testing::Test, public test::BackupFixture {};

TEST_F(Backup, copiesTheDataWithoutTheLeftOutTablesThenWritesTheMarkerAndTheRecord)
{
    club.addPlayer(QStringLiteral("MARTIN"), QStringLiteral("Léa"));
    // An extra table made with the members' definition, to show that a table outside the kept set
    // is left out too.
    club.session().createTable(club.session().definition(QStringLiteral("Joueurs")), QStringLiteral("Tempo"));
    std::vector<int> steps;
    const QDateTime at(QDate(2026, 12, 13), QTime(9, 30, 5));
    // Progress values are collected and the backup time is fixed, so the marker line can be
    // compared word for word.
    const BackupDone done = makeBackup(
        club.session(), target(), true, [&](int p) { steps.push_back(p); }, at);

    EXPECT_EQ(QDir(target()).entryList(QDir::Files), QStringList({"Corvane.db", "Sauvegarde.ini"}));
    // The marker line is made from the given time: 13 December 2026 at 09:30:05 gives "13/12/2026
    // à 09:30:05".
    EXPECT_EQ(done.markerLine, QStringLiteral("sauvegarde du 13/12/2026 à 09:30:05"));
    const auto marker = readMarker(target());
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->line, done.markerLine);
    // The marker records the size of the copied data file, which must match the file on disk.
    EXPECT_EQ(marker->size, QFileInfo(done.file).size());
    ASSERT_FALSE(steps.empty());
    // Progress never goes back and ends at 100.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.back(), 100);
    EXPECT_EQ(backupDate(), QStringLiteral("2026-12-13"));

    // The copy, opened on its own and read-only, lacks the left-out tables and the extra one,
    // while the kept tables, with the member, are there.
    auto copy = data::Session::openReadOnly(done.file);
    for (const char *left : {"CodPostTotale", "TableListe", "Droits", "Profil", "ClubsTotale", "Tempo"})
        EXPECT_FALSE(copy->tableExists(QString::fromLatin1(left))) << left;
    for (const char *kept : {"Joueurs", "Recettes", "Depenses", "Parametr", "EXERCICE", "Datexpor"})
        EXPECT_TRUE(copy->tableExists(QString::fromLatin1(kept))) << kept;
    EXPECT_EQ(data::Query(*copy, QStringLiteral("Joueurs")).where(QStringLiteral("Nom"), "MARTIN").count(),
              1);
    // The copy knows when it was made.
    EXPECT_EQ(data::Query(*copy, QStringLiteral("Datexpor")).first()->asString("Repertoire sauvegarde"),
              QDir::toNativeSeparators(target()));
}

TEST_F(Backup, theDataFolderItselfIsRefusedHoweverItIsWritten)
{
    const QString data = club.dir();
    const QString link = QDir(elsewhere.path()).filePath(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(data, link));
    // Five spellings of the same folder: the plain path, a trailing slash, down into a subfolder
    // and back up, a symbolic link, and the link followed by "/.". Each must be refused with the
    // same message, and sameFolder must resolve each to the data folder.
    for (const QString &same : {data, data + QStringLiteral("/"), data + QStringLiteral("/Sauvegarde/.."),
                                link, link + QStringLiteral("/.")}) {
        try {
            makeBackup(club.session(), same, false);
            ADD_FAILURE() << same.toStdString();
        } catch (const data::StoreError &e) {
            EXPECT_EQ(e.message(), sameFolderBackupError());
        }
        EXPECT_TRUE(sameFolder(same, data)) << same.toStdString();
    }
    // Nothing was written: no marker in the data folder and no backup date recorded.
    EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(MarkerFileName)));
    EXPECT_EQ(backupDate(), QString());
    // A subfolder of the data folder is not the data folder itself.
    EXPECT_FALSE(sameFolder(QDir(data).filePath(QStringLiteral("Sauvegarde")), data));
}

// A failure at any step leaves no marker (the old one is gone: the folder no
// longer holds a finished backup) and the previous backup record.
TEST_F(Backup, aFailureNamesTheFileLeavesNoMarkerAndKeepsTheRecord)
{
    // A first backup on 2 January 2026 gives the record that must survive the failures below.
    makeBackup(club.session(), target(), false, {}, QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    // The data file's place is taken by a folder: the copy cannot be put there.
    QFile::remove(backupFile(target()));
    ASSERT_TRUE(QDir(target()).mkdir(data::DataFileName));
    try {
        makeBackup(club.session(), target(), false);
        ADD_FAILURE();
    } catch (const data::StoreError &e) {
        // The thrown message contains the backup file's path.
        EXPECT_TRUE(e.message().contains(backupFile(target()))) << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(markerFile(target())));
    EXPECT_EQ(backupDate(), QStringLiteral("2026-01-02"));
    // The old marker is gone too: only the folder stands where the copy was, and no file is left.
    EXPECT_EQ(QDir(target()).entryList(QDir::Files), QStringList());

    // A folder that cannot be made.
    QFile plain(QDir(elsewhere.path()).filePath(QStringLiteral("fichier")));
    // A plain file used as a parent folder, so the target beneath it cannot be created.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_THROW(makeBackup(club.session(), plain.fileName() + QStringLiteral("/dessous"), false),
                 data::StoreError);
    EXPECT_EQ(backupDate(), QStringLiteral("2026-01-02"));
}

TEST_F(Backup, aProcessKilledHalfWayLeavesNoMarkerAndTheNextBackupCleansUp)
{
    // The club is backed up by a child process of its own: the fixture's
    // session is closed on another copy of the file.
    const QString club2 = QDir(elsewhere.path()).filePath(QStringLiteral("club"));
    // A second copy of the club, its marker removed, for the child to open with a session of its
    // own.
    QDir().mkpath(club2);
    makeBackup(club.session(), club2, false);
    QFile::remove(markerFile(club2));
    makeBackup(club.session(), target(), false, {}, QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    // The bytes of the finished backup, to check later that the killed run did not overwrite them.
    const QByteArray oldCopy = [&] {
        QFile f(backupFile(target()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The child kills itself with SIGKILL at the first progress above zero, so no handler or
    // destructor runs; the catch and _exit(0) keep the child from ever returning into the test
    // runner should it not be killed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            auto s = data::Session::open(backupFile(club2));
            makeBackup(*s, target(), false, [](int percent) {
                if (percent > 0)
                    kill(getpid(), SIGKILL);
            });
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have died of the signal, not by exiting, for the checks below to mean
    // anything.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(QFileInfo::exists(markerFile(target())));
    QFile f(backupFile(target()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == oldCopy) << "the unfinished copy never takes the copy's name";

    // A new backup to the same folder leaves exactly the data file and the marker, so whatever the
    // killed run left behind is gone.
    makeBackup(club.session(), target(), false);
    EXPECT_EQ(QDir(target()).entryList(QDir::Files), QStringList({"Corvane.db", "Sauvegarde.ini"}));
}

TEST(BackupMarker, aSecondLineThatIsNoNumberGivesNoSize)
{
    QTemporaryDir dir;
    // The second line is read as a size: "12345" gives 12345, "0" gives 0, and a word or a missing
    // line gives -1.
    for (const auto &[text, size] :
         std::vector<std::pair<QByteArray, qint64>>{{"sauvegarde du 01/02/2026 à 10:00:00\n12345\n", 12345},
                                                    {"sauvegarde du 01/02/2026 à 10:00:00\n0\n", 0},
                                                    {"sauvegarde du 01/02/2026 à 10:00:00\nbeaucoup\n", -1},
                                                    {"sauvegarde du 01/02/2026 à 10:00:00\n", -1}}) {
        QFile f(markerFile(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const auto m = readMarker(dir.path());
        ASSERT_TRUE(m);
        EXPECT_EQ(m->line, QStringLiteral("sauvegarde du 01/02/2026 à 10:00:00"));
        EXPECT_EQ(m->size, size) << text.toStdString();
    }
    QFile::remove(markerFile(dir.path()));
    // With no marker file, readMarker gives nothing.
    EXPECT_FALSE(readMarker(dir.path()));
}

} // namespace
