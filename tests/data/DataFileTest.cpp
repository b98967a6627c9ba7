// What a data file that cannot be written, or that is damaged, gets; and a
// session that only reads.
#include "data/DataFolder.h"
#include "data/FileCheck.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "data/tables/TableDefs.h"
#include "tests/support/TempDataFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane::data;
using corvane::test::TempSession;

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList folderEntries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A closed data file with a "Personnes" table of a few records.
QString closedDataFile(const QString &dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("Corvane.db"));
    auto s = Session::open(path, true);
    s->createTable(TempSession::personnesDef());
    Table t(s.get(), QStringLiteral("Personnes"));
    t.open();
    for (int i = 0; i < 30; ++i)
        TempSession::addPerson(t, QStringLiteral("Nom%1").arg(i), QStringLiteral("P"), 20 + i);
    return path;
}

// Runs `work` in a child process as the unprivileged user "nobody" and
// returns what it answered: root, which ignores the rights of files, is who
// the tests often run as, never who the officer is.
QString asUnprivileged(const std::function<QString()> &work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        QByteArray answer;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            answer = "setuid";
        else
            answer = work().toUtf8();
        (void)!write(fds[1], answer.constData(), size_t(answer.size()));
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    QByteArray answer;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        answer.append(buf, n);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(answer);
}

QString openingError(const QString &folder)
{
    try {
        openDataFolder(folder);
    } catch (const StoreError &e) {
        return QStringLiteral("%1|%2").arg(int(e.kind())).arg(e.message());
    }
    return QStringLiteral("ouvert");
}

} // namespace

// The file or the folder cannot be written by the user: the message says so
// in French with the path, and nothing is created or changed.
struct ReadOnlyCase {
    const char *name;
    mode_t fileMode;
    mode_t folderMode;
    bool fileNamed; // else the folder is
};

class ReadOnlyData : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyData, isRefusedInFrenchAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = closedDataFile(dir.path());
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), GetParam().fileMode), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), GetParam().folderMode), 0);
    const QByteArray before = fileHash(path);
    const QStringList entries = folderEntries(dir.path());

    const QString answer = asUnprivileged([&] { return openingError(dir.path()); });

    const QString expected = GetParam().fileNamed
                                 ? QStringLiteral("le fichier « %1 » est en lecture seule").arg(path)
                                 : QStringLiteral("le dossier « %1 » est en lecture seule").arg(dir.path());
    EXPECT_TRUE(answer.startsWith(QString::number(int(StoreError::Kind::ReadOnly)) + QLatin1Char('|')))
        << answer.toStdString();
    EXPECT_TRUE(answer.contains(QStringLiteral("Les données ne peuvent pas être enregistrées")))
        << answer.toStdString();
    EXPECT_TRUE(answer.contains(expected)) << answer.toStdString();
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(folderEntries(dir.path()), entries);
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Rights, ReadOnlyData,
                         ::testing::Values(ReadOnlyCase{"file", 0444, 0777, true},
                                           ReadOnlyCase{"folder", 0666, 0755, false},
                                           ReadOnlyCase{"both", 0444, 0755, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// An archive on a disk the officer cannot write is still read.
TEST(ReadOnlySessions, readAFileTheUserCannotWrite)
{
    QTemporaryDir dir;
    const QString path = closedDataFile(dir.path());
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString answer = asUnprivileged([&]() -> QString {
        try {
            auto s = Session::openReadOnly(path);
            Table t(s.get(), QStringLiteral("Personnes"));
            t.open();
            return QString::number(t.recordCount());
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    });
    EXPECT_EQ(answer, QStringLiteral("30"));
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

TEST(ReadOnlySessions, browsingKeepsTheFileBytesAndHoldsNoLock)
{
    QTemporaryDir dir;
    const QString path = closedDataFile(dir.path());
    const QByteArray before = fileHash(path);
    const QStringList entries = folderEntries(dir.path());
    {
        auto s = Session::openReadOnly(path);
        EXPECT_TRUE(s->isReadOnly());
        Table t(s.get(), QStringLiteral("Personnes"));
        t.open();
        t.setOrderField(QStringLiteral("Age"), true);
        t.first();
        EXPECT_EQ(t.asInt("Age"), 49);
        t.setIndexName(QStringLiteral("ParAge"));
        int walked = 0;
        for (t.first(); !t.eof(); t.next())
            ++walked;
        EXPECT_EQ(walked, 30);
        EXPECT_TRUE(s->modifiedAt(QStringLiteral("Personnes")).isValid());
        EXPECT_GT(s->schemaVersion(), -1);
        // A program holding the file for writing opens it meanwhile: the
        // reader keeps no lock between its reads.
        EXPECT_NO_THROW(Session::open(path, false));
    }
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(folderEntries(dir.path()), entries);
}

// A closed season's data read through the program's data module: the
// settings, the tables and their lookups, nothing written.
TEST(ReadOnlySessions, aDataModuleReadsAClubWithoutWriting)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("club"));
    openDataFolder(folder);
    const QString path = QDir(folder).filePath(DataFileName);
    const QByteArray before = fileHash(path);
    {
        auto s = Session::openReadOnly(path);
        for (const TableDef &def : allTableDefs())
            EXPECT_NO_THROW(s->addLookupIndexes(def)) << def.name.toStdString();
        ModuleData md(*s);
        Parametres p;
        EXPECT_NO_THROW(chargeParametres(md, p));
        EXPECT_NO_THROW(chargeCategories(md, p));
        OpenedTable postes(md.table(QStringLiteral("Postes")));
        ASSERT_GT(postes->recordCount(), 0);
        const QString poste = postes->asString("Poste");
        EXPECT_TRUE(Query(*s, QStringLiteral("Postes")).where(QStringLiteral("Poste"), poste).exists());
        EXPECT_FALSE(Query(*s, QStringLiteral("Recettes")).where(QStringLiteral("Num"), 1).exists());
        OpenedTable recettes(md.table(QStringLiteral("Recettes")));
        EXPECT_FALSE(recettes->locate(QStringLiteral("Poste"), {poste}));
    }
    EXPECT_EQ(fileHash(path), before);
}

TEST(ReadOnlySessions, everyWriteIsAProgrammingError)
{
    QTemporaryDir dir;
    const QString path = closedDataFile(dir.path());
    const QByteArray before = fileHash(path);
    {
        auto s = Session::openReadOnly(path);
        Table t(s.get(), QStringLiteral("Personnes"));
        t.open();
        const std::vector<std::pair<const char *, std::function<void()>>> writes = {
            {"post", [&] { TempSession::addPerson(t, "Nouveau", "X", 3); }},
            {"delete", [&] { t.remove(); }},
            {"sql", [&] { s->exec(QStringLiteral("DELETE FROM \"Personnes\"")); }},
            {"statement",
             [&] { Statement(*s, QStringLiteral("UPDATE \"Personnes\" SET \"Age\"=1")).exec(); }},
            {"transaction", [&] { Session::Transaction tx(*s); }},
            {"table", [&] { s->createTable(TempSession::listeDef()); }},
            {"version", [&] { s->setSchemaVersion(99); }},
            {"stamp", [&] { s->touch(QStringLiteral("Personnes")); }},
        };
        for (const auto &[name, write] : writes) {
            EXPECT_THROW(write(), ProgrammingError) << name;
            if (t.isEditing())
                t.cancel();
        }
        EXPECT_EQ(t.recordCount(), 30);
    }
    EXPECT_EQ(fileHash(path), before);
}

// A damaged file is found at the start, before anything is shown or
// written, and named with what to do.
TEST(DamagedFiles, areRefusedAtTheStartWithWhatToDo)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Club"));
    const QString path = QDir(folder).filePath(DataFileName);
    qint64 offset = 0;
    {
        OpenedData d = openDataFolder(folder);
        {
            // A page in the middle of the national postal-code list.
            Statement pages(*d.session,
                            QStringLiteral("SELECT pageno, (SELECT page_size FROM pragma_page_size) "
                                           "FROM dbstat WHERE name='CodPostTotale' ORDER BY pageno"));
            std::vector<qint64> found;
            qint64 pageSize = 0;
            while (pages.step()) {
                found.push_back(pages.columnInt(0));
                pageSize = pages.columnInt(1);
            }
            ASSERT_GT(found.size(), 10u);
            offset = (found[found.size() / 2] - 1) * pageSize;
        }
        closeAndRemember(std::move(d.session));
    }
    EXPECT_TRUE(knownSound(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray noise(4096, '\0');
        QRandomGenerator random(39);
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        f.seek(offset);
        f.write(noise);
    }
    const QByteArray damaged = fileHash(path);
    EXPECT_FALSE(knownSound(path));
    try {
        openDataFolder(folder);
        FAIL() << "a damaged file was opened";
    } catch (const StoreError &e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Damaged);
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("dernière sauvegarde"))) << e.message().toStdString();
    }
    EXPECT_EQ(fileHash(path), damaged);
    EXPECT_FALSE(knownSound(path)) << "refused again at the next start";
}

// The whole check is made only when the file may have changed outside the
// program since it was last found sound.
TEST(DamagedFiles, theCheckIsMadeAgainOnlyOnAFileThatMayHaveChanged)
{
    QTemporaryDir dir;
    const QString path = closedDataFile(dir.path());
    EXPECT_FALSE(knownSound(path)) << "never checked";
    closeAndRemember(openChecked(path));
    EXPECT_TRUE(knownSound(path));

    // Opened and closed without a write: still the same file.
    closeAndRemember(openChecked(path));
    EXPECT_TRUE(knownSound(path));

    // Written through the program: the file it leaves is the one known.
    {
        auto s = openChecked(path);
        s->exec(QStringLiteral("UPDATE \"Personnes\" SET \"Age\"=\"Age\"+1"));
        closeAndRemember(std::move(s));
    }
    EXPECT_TRUE(knownSound(path));

    // A session that did not find the file sound does not vouch for it.
    closeAndRemember(Session::open(path, false));
    EXPECT_FALSE(knownSound(path));
    closeAndRemember(openChecked(path));
    EXPECT_TRUE(knownSound(path));

    // Another copy of the same bytes is another file.
    const QString copy = dir.filePath(QStringLiteral("copie.db"));
    ASSERT_TRUE(QFile::copy(path, copy));
    EXPECT_FALSE(knownSound(copy));

    // A run that ends without closing leaves its journal: checked again.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = Session::open(path, false);
        s->exec(QStringLiteral("UPDATE \"Personnes\" SET \"Age\"=1"));
        raise(SIGKILL);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(knownSound(path));
}
