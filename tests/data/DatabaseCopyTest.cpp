// Copies between data files: the whole file, and table by table into
// another session, which a failure or a killed process leave as they were.
#include "data/DatabaseCopy.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "tests/support/TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane::data;
using corvane::test::TempSession;

namespace {

// Every object of the file with its SQL, every table's records and the
// program's own descriptions and stamps, as text.
QStringList contents(Session &s)
{
    // Lists the schema first, then every record, so two files compare equal only if their objects
    // and their data both match. Sorting by name and by rowid keeps the output independent of how
    // the file was written.
    QStringList out;
    Statement objects(s,
                      QStringLiteral("SELECT type, name, ifnull(sql,'') FROM sqlite_master ORDER BY name"));
    QStringList tables;
    while (objects.step()) {
        out << objects.columnText(0) + QLatin1Char(' ') + objects.columnText(1) + QLatin1Char(' ') +
                   objects.columnText(2);
        // Only tables are read for records; indexes and other objects appear only through their
        // SQL line above.
        if (objects.columnText(0) == QLatin1String("table"))
            tables << objects.columnText(1);
    }
    for (const QString &t : tables) {
        // The name goes through quoted so that a table whose name needs quoting still makes a
        // valid statement.
        Statement rows(s, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(t)));
        while (rows.step()) {
            QStringList values{t};
            for (int c = 0; c < rows.columnCount(); ++c)
                values << (rows.isNull(c) ? QStringLiteral("<null>") : rows.column(c).toString());
            out << values.join(QLatin1Char('|'));
        }
    }
    return out;
}

// A source with three tables and a target holding a table of the same name
// as one of them and one of its own.
class TableCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        Table people(&source.session(), QStringLiteral("Personnes"));
        people.open();
        // Names are padded to two digits, Nom00 to Nom39, and every first name carries both quote
        // characters, so the copy has to bring quotes inside values across intact.
        for (int i = 0; i < 40; ++i)
            TempSession::addPerson(people, QStringLiteral("Nom%1").arg(i, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("É\"'"), i);
        Table list(&source.session(), QStringLiteral("Liste"));
        list.open();
        for (const char *v : {"zèbre", "abeille", "", "mouche"}) {
            list.append();
            list.setValue("Nom", QString::fromUtf8(v));
            list.post();
        }
        // Secret stays empty: it is the table left out in the first test and the third table
        // copied in the others.
        source.session().createTable(TableBuilder("Secret").text("Mot", 10).build());

        // The target starts with an empty Personnes and an extra table Autre holding one record
        // that no copy may touch.
        target.session().exec(QStringLiteral("DELETE FROM \"Personnes\""));
        target.session().createTable(TableBuilder("Autre").text("X", 5).build());
        Table other(&target.session(), QStringLiteral("Autre"));
        other.open();
        other.append();
        other.setValue("X", QStringLiteral("garde"));
        other.post();
    }
    TempSession source;
    TempSession target;
};

TEST_F(TableCopy, copiesEveryTableButThoseLeftOutReportingEach)
{
    QStringList told;
    // The exclusion is given in lower case while the table is named Secret, and the test expects
    // the table to be skipped all the same.
    const qint64 copied = copyTables(source.session(), target.session(), {QStringLiteral("secret")},
                                     [&](const TableCopyStep &step) {
                                         told << QStringLiteral("%1 %2/%3 %4")
                                                     .arg(step.table)
                                                     .arg(step.index + 1)
                                                     .arg(step.count)
                                                     .arg(step.records);
                                     });
    // The count is 2, not 3, because the skipped table is not counted, and index starts at zero; 4
    // plus 40 records gives the 44 returned.
    EXPECT_EQ(told, QStringList({"Liste 1/2 4", "Personnes 2/2 40"}));
    EXPECT_EQ(copied, 44);
    Session &to = target.session();
    EXPECT_FALSE(to.tableExists(QStringLiteral("Secret")));
    EXPECT_TRUE(to.tableExists(QStringLiteral("Autre"))) << "the target's other tables are kept";

    // The records, their order, their keys and stamps come across.
    Table list(&to, QStringLiteral("Liste"));
    list.open();
    QStringList names;
    for (list.first(); !list.eof(); list.next())
        names << list.asString("Nom");
    EXPECT_EQ(names, QStringList({"zèbre", "abeille", "", "mouche"}));
    Table people(&to, QStringLiteral("Personnes"));
    people.open();
    EXPECT_EQ(people.recordCount(), 40);
    EXPECT_EQ(to.modifiedAt(QStringLiteral("Personnes")),
              source.session().modifiedAt(QStringLiteral("Personnes")));
    // Adding Nom07 with the same first name a second time must hit the key of the copied table.
    EXPECT_THROW(TempSession::addPerson(people, "Nom07", "É\"'", 1), KeyViolation);
}

TEST_F(TableCopy, aFailureHalfWayLeavesTheTargetAsItWas)
{
    const QStringList before = contents(target.session());
    // With nothing left out there are three tables, so index 2 is the last one and the callback
    // throws after two tables are copied.
    EXPECT_THROW(copyTables(source.session(), target.session(), {},
                            [](const TableCopyStep &step) {
                                if (step.index == 2)
                                    throw std::runtime_error("arrêt");
                            }),
                 std::runtime_error);
    EXPECT_EQ(contents(target.session()), before);
    EXPECT_FALSE(target.session().inTransaction());
    Table people(&target.session(), QStringLiteral("Personnes"));
    people.open();
    EXPECT_EQ(people.recordCount(), 0);
}

TEST_F(TableCopy, aProcessKilledHalfWayLeavesTheTargetAsItWas)
{
    // The sessions of the test hold their files: the child copies between
    // copies of them, and is killed while its transaction is open.
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("source.db"));
    const QString into = dir.filePath(QStringLiteral("cible.db"));
    // Each file copy gets its own file, so the child can open sessions of its own on the files.
    copyDataFile(source.session(), from);
    copyDataFile(target.session(), into);
    const QStringList before = contents(target.session());
    int fds[2];
    // The pipe lets the parent wait until the child has reached the third table, instead of
    // killing it at an arbitrary moment.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        try {
            auto in = Session::open(from, false);
            auto out = Session::open(into, false);
            copyTables(*in, *out, {}, [&](const TableCopyStep &step) {
                if (step.index == 2) {
                    (void)!write(fds[1], "k", 1);
                    pause();
                }
            });
        } catch (...) {
        }
        // The child swallows every exception and leaves through _exit, so it never returns into
        // the test framework or runs its exit handlers.
        _exit(0);
    }
    close(fds[1]);
    char c = 0;
    // Blocks until the child has written its byte, that is until its copy is under way.
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // WIFSIGNALED shows the child died from the signal and did not reach _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(QFile::exists(into + QStringLiteral("-wal")) ||
                QFile::exists(into + QStringLiteral("-journal")))
        << "killed with its journal open";
    // Opening the file again rolls back the half-made copy from its journal, so the contents match
    // those taken before the fork.
    auto again = Session::open(into, false);
    EXPECT_EQ(contents(*again), before);
}

TEST_F(TableCopy, theWholeFileIsCopiedAndAFailedCopyLeavesTheTargetFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copie.db"));
    int calls = 0;
    // The progress callback must run at least once and never report more done than total.
    copyDataFile(source.session(), file, [&](int done, int total) {
        ++calls;
        EXPECT_LE(done, total);
    });
    EXPECT_GE(calls, 1);
    {
        auto copy = Session::openReadOnly(file);
        EXPECT_EQ(contents(*copy), contents(source.session()));
    }
    // The read-only session lives only inside the lambda, so it is closed before the file is
    // written a second time.
    const QStringList first = [&] {
        auto copy = Session::openReadOnly(file);
        return contents(*copy);
    }();
    Table people(&source.session(), QStringLiteral("Personnes"));
    people.open();
    // The new record makes the source differ from the first copy, so an overwritten file would
    // show in the comparison.
    TempSession::addPerson(people, "Après", "X", 1);
    EXPECT_THROW(copyDataFile(source.session(), file, [](int, int) { throw std::runtime_error("arrêt"); }),
                 std::runtime_error);
    auto copy = Session::openReadOnly(file);
    EXPECT_EQ(contents(*copy), first);
    // The aborted copy must leave no other file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"copie.db"}));
}

} // namespace
