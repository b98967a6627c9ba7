// A copy of the data file without some tables, put in place only once
// finished, and the compacting of the data file.
#include "data/DataFileCopy.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "tests/support/TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane::data;
using corvane::test::TempSession;

namespace {

// Fixture whose source session holds 300 Personnes records and one Liste record, with a fresh
// temporary folder for copy targets; gtest builds both anew for each test.
class DataFileCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto people = source.open(QStringLiteral("Personnes"));
        // Ages run 0 to 299, so the source starts each test with exactly 300 people.
        for (int i = 0; i < 300; ++i)
            TempSession::addPerson(*people, QStringLiteral("Nom%1").arg(i), QStringLiteral("P"), i);
        // The single Liste record lets a test check that leaving Liste out of a copy leaves the
        // source's own Liste record in place.
        auto list = source.open(QStringLiteral("Liste"));
        list->append();
        list->setValue("Nom", QStringLiteral("gardée"));
        list->post();
    }
    // Opens a new Table on each call, so the count reflects what is stored now in whichever
    // session is passed, copy or source.
    qint64 records(Session &s, const QString &table)
    {
        Table t(&s, table);
        t.open();
        return t.recordCount();
    }
    TempSession source;
    QTemporaryDir dir;
};

TEST_F(DataFileCopy, leavesOutTablesRunsTheFinishOnTheCopyAndLeavesOneFile)
{
    const QString target = dir.filePath(QStringLiteral("Corvane.db"));
    // The table is named in capitals here but created as "Liste", and the check below expects it
    // gone anyway. The finish callback adds one person to the copy, giving 301 there against 300
    // in the source.
    copyDataFileWithout(source.session(), target, {QStringLiteral("LISTE")}, [](Session &copy) {
        Table people(&copy, QStringLiteral("Personnes"));
        people.open();
        TempSession::addPerson(people, QStringLiteral("Copie"), QStringLiteral("Seule"), 1);
    });
    // Only the target is left in the folder, with no other file of the copy's own beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Corvane.db"}));
    auto copy = Session::openReadOnly(target);
    EXPECT_FALSE(copy->tableExists(QStringLiteral("Liste")));
    EXPECT_EQ(records(*copy, QStringLiteral("Personnes")), 301);
    EXPECT_EQ(records(source.session(), QStringLiteral("Personnes")), 300) << "the source is not changed";
    EXPECT_EQ(records(source.session(), QStringLiteral("Liste")), 1);
}

TEST_F(DataFileCopy, aFailureLeavesTheTargetAsItWasAndNothingBeside)
{
    const QString target = dir.filePath(QStringLiteral("Corvane.db"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("ancienne");
    old.close();
    // Round 0 passes `stop` as the fifth argument with an empty finish; round 1 passes it as the
    // finish. The generic lambda takes any arguments, so it fits either callback.
    for (int stopAt : {0, 1}) {
        const auto stop = [](auto &&...) {
            throw StoreError(StoreError::Kind::General, QStringLiteral("arrêt"));
        };
        if (stopAt == 0)
            EXPECT_THROW(copyDataFileWithout(source.session(), target, {}, {}, stop), StoreError);
        else
            EXPECT_THROW(copyDataFileWithout(source.session(), target, {}, stop), StoreError);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Corvane.db"})) << stopAt;
        QFile again(target);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), QByteArray("ancienne")) << stopAt;
    }
}

TEST_F(DataFileCopy, compactingGivesBackTheSpaceOfDeletedRecords)
{
    // Emptying Personnes frees the pages of its 300 records. The source is measured through copies
    // made before and after compaction, so the second copy must come out smaller.
    source.session().emptyTable(QStringLiteral("Personnes"));
    const QString a = dir.filePath(QStringLiteral("avant.db"));
    const QString b = dir.filePath(QStringLiteral("apres.db"));
    copyDataFileWithout(source.session(), a, {});
    compactDataFile(source.session());
    copyDataFileWithout(source.session(), b, {});
    EXPECT_LT(QFileInfo(b).size(), QFileInfo(a).size());
    EXPECT_EQ(records(source.session(), QStringLiteral("Liste")), 1);
    // The transaction guard is still open at the next call, and compacting inside it is expected
    // to throw ProgrammingError.
    Session::Transaction tx(source.session());
    EXPECT_THROW(compactDataFile(source.session()), ProgrammingError);
}

} // namespace
