/*
 * Covers editing through the Table cursor: the Edit and Insert states, posting, cancelling, key
 * and required-field checks, type checks, misuse errors, removal, window hooks, unkeyed insertion,
 * emptying and scratch tables. Most tests use a fixture with Martin and Dupont, starting on
 * Dupont, the first in key order. Data errors arrive as StoreError subclasses and leave the record
 * in its editing state so it can be corrected and posted again; program mistakes arrive as
 * ProgrammingError.
 */
#include "data/StoreError.h"
#include "data/Table.h"
#include "tests/support/TempDataFolder.h"

#include <functional>

#include <gtest/gtest.h>

using namespace corvane::data;
using corvane::test::TempSession;

namespace {

class Editing : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = db.open("Personnes");
        TempSession::addPerson(*t, "Martin", "Paul", 30);
        TempSession::addPerson(*t, "Dupont", "Anne", 45);
        t->first();
    }
    TempSession db;
    std::unique_ptr<Table> t;
};

TEST_F(Editing, editThenCancelRestoresTheStoredValues)
{
    t->edit();
    EXPECT_EQ(t->state(), Table::State::Edit);
    t->setValue("Age", 99);
    EXPECT_TRUE(t->modified());
    EXPECT_EQ(t->asInt("Age"), 99);
    t->cancel();
    EXPECT_EQ(t->state(), Table::State::Browse);
    // Cancel drops the 99 and reads Dupont's stored 45 again.
    EXPECT_EQ(t->asInt("Age"), 45);
}

TEST_F(Editing, appendTakesDefaultsAndPostPlacesTheRecordInOrder)
{
    t->append();
    EXPECT_EQ(t->state(), Table::State::Insert);
    // Ville comes from the table's default; after post the record sits in key order, second
    // between Dupont and Martin, and a fresh cursor counts three.
    EXPECT_EQ(t->asString("Ville"), "Rennes");
    t->setValue("Nom", "Laurent");
    t->post();
    EXPECT_EQ(t->state(), Table::State::Browse);
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->asString("Nom"), "Laurent");
    auto again = db.open("Personnes");
    EXPECT_EQ(again->recordCount(), 3);
}

TEST_F(Editing, cancelledAppendLeavesNothingAndReturnsToTheRecord)
{
    t->last();
    t->append();
    t->setValue("Nom", "Oubli");
    // A cancelled append adds nothing and returns to the record that was current, Martin after
    // last().
    t->cancel();
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->asString("Nom"), "Martin");
}

TEST_F(Editing, navigationPostsAPendingChange)
{
    t->edit();
    t->setValue("Age", 46);
    // Moving while in Edit posts the change first, so 46 is stored.
    t->next();
    EXPECT_EQ(t->state(), Table::State::Browse);
    t->first();
    EXPECT_EQ(t->asInt("Age"), 46);
}

TEST_F(Editing, duplicateKeyThrows9729AndKeepsTheRecordInEditing)
{
    t->append();
    t->setValue("Nom", "Martin");
    t->setValue("Prenom", "Paul  "); // trailing blanks are not part of the value
    t->setValue("Age", 7);
    try {
        t->post();
        FAIL() << "duplicate accepted";
    } catch (const KeyViolation &e) {
        // The violation carries its code and table; the state stays Insert with the typed values,
        // so changing Prenom is enough for the next post to succeed.
        EXPECT_EQ(e.code(), 9729);
        EXPECT_EQ(e.table(), "Personnes");
    }
    EXPECT_EQ(t->state(), Table::State::Insert);
    EXPECT_EQ(t->asInt("Age"), 7);
    t->setValue("Prenom", "Pierre");
    t->post();
    EXPECT_EQ(t->recordCount(), 3);
}

TEST_F(Editing, changingAKeyOntoAnotherRecordIsRefusedToo)
{
    t->edit(); // Dupont
    t->setValue("Nom", "Martin");
    t->setValue("Prenom", "Paul");
    // An edit that gives Dupont Martin's key is refused the same way and can then be cancelled.
    EXPECT_THROW(t->post(), KeyViolation);
    EXPECT_EQ(t->state(), Table::State::Edit);
    t->cancel();
    EXPECT_EQ(t->asString("Nom"), "Dupont");
}

TEST_F(Editing, textIsCutToItsSizeAndTrailingBlanksAreNotStored)
{
    t->edit();
    t->setValue("Prenom", "Marie-Christine");
    t->setValue("Ville", "Loisirs   ");
    t->post();
    auto fresh = db.open("Personnes");
    ASSERT_TRUE(fresh->locate("Nom", {"Dupont"}));
    // Prenom is cut to its size, 15 characters to 10, and Ville loses its trailing blanks, so an
    // exact locate finds it.
    EXPECT_EQ(fresh->asString("Prenom"), "Marie-Chri");
    EXPECT_EQ(fresh->asString("Ville"), "Loisirs");
    EXPECT_TRUE(fresh->locate("Ville", {"Loisirs"}));
}

TEST_F(Editing, emptyRequiredFieldIsRefusedWithAFrenchMessageNamingIt)
{
    t->append();
    // A value of blanks only counts as empty, since trailing blanks are not stored.
    t->setValue("Nom", "   ");
    try {
        t->post();
        FAIL() << "empty required field accepted";
    } catch (const RequiredFieldMissing &e) {
        EXPECT_EQ(e.field(), "Nom");
        EXPECT_EQ(e.message(), QString::fromUtf8("Le champ « Nom » doit être renseigné."));
    }
    EXPECT_EQ(t->state(), Table::State::Insert);
}

TEST_F(Editing, wrongTypedValuesAreRefusedWithoutChangingTheRecord)
{
    t->edit();
    // A refused value leaves the record unmodified; dates are read day first, so 01/02/2001 is 1
    // February and 31/02/2001 is refused.
    EXPECT_THROW(t->setValue("Age", "trente"), StoreError);
    EXPECT_THROW(t->setValue("Naissance", "31/02/2001"), StoreError);
    EXPECT_FALSE(t->modified());
    t->setValue("Naissance", "01/02/2001");
    EXPECT_EQ(t->asDate("Naissance"), QDate(2001, 2, 1));
}

// Mistakes of the program, not of the data: no StoreError that a window
// would show the officer, but a logic error that fails the test.
TEST_F(Editing, aMisusedCursorIsAProgrammingError)
{
    // A Table built without open() serves as the closed cursor for two of the misuses.
    Table closed(&db.session(), "Personnes");
    const std::pair<const char *, std::function<void()>> misuses[] = {
        {"writing while browsing", [&] { t->setValue("Age", 3); }},
        {"posting while browsing", [&] { t->post(); }},
        {"an unknown field", [&] { t->value("Inconnu"); }},
        {"an unknown index", [&] { t->setIndexName("Inconnu"); }},
        {"a field of a closed table", [&] { closed.asString("Nom"); }},
        {"moving a closed table", [&] { closed.next(); }},
        {"renaming an open table", [&] { t->setTableName("Liste"); }},
        {"a search of two fields with one value", [&] { t->locate("Nom;Prenom", {"Martin"}); }},
    };
    for (const auto &[what, misuse] : misuses)
        EXPECT_THROW(misuse(), ProgrammingError) << what;
    // None of the misuses changed the state of t.
    EXPECT_EQ(t->state(), Table::State::Browse);
}

TEST_F(Editing, removeMovesToTheNextRecord)
{
    TempSession::addPerson(*t, "Bernard", "Luc", 50);
    t->first(); // Bernard
    // Removal moves to the next record: Bernard goes and Dupont follows; removing Martin, the
    // last, lands on Dupont; the third removal empties the table for every cursor.
    t->remove();
    EXPECT_EQ(t->asString("Nom"), "Dupont");
    t->last();
    t->remove();
    EXPECT_EQ(t->asString("Nom"), "Dupont");
    t->remove();
    EXPECT_TRUE(t->isEmpty());
    EXPECT_EQ(db.open("Personnes")->recordCount(), 0);
}

TEST_F(Editing, windowHooksSetDefaultsAndStopAPostUntilTheyAreRemoved)
{
    int counter = 100;
    {
        // Each HookGuard holds its hook for its scope: NewRecord sets Age to 101 then 102, and
        // BeforePost aborts the second post in Insert. After the block both hooks are gone, so Age
        // starts null and 500 posts.
        HookGuard defaults(*t, Table::Event::NewRecord, [&](Table &tb) { tb.setValue("Age", ++counter); });
        HookGuard check(*t, Table::Event::BeforePost, [](Table &tb) {
            if (tb.asInt("Age") > 101)
                throw Aborted{};
        });
        t->append();
        EXPECT_EQ(t->asInt("Age"), 101);
        t->setValue("Nom", "Laurent");
        t->post();
        t->append();
        EXPECT_EQ(t->asInt("Age"), 102);
        t->setValue("Nom", "Girard");
        EXPECT_THROW(t->post(), Aborted);
        EXPECT_EQ(t->state(), Table::State::Insert);
        t->cancel();
    }
    t->append();
    EXPECT_TRUE(t->isNull("Age"));
    t->setValue("Nom", "Girard");
    t->setValue("Age", 500);
    t->post();
    EXPECT_EQ(t->recordCount(), 4);
}

TEST(UnkeyedEditing, insertPutsTheRecordBeforeTheCurrentOneForGood)
{
    TempSession db;
    auto l = db.open("Liste");
    // Liste has no key, so records keep the position they are written at.
    for (const char *v : {"un", "trois"}) {
        l->append();
        l->setValue("Nom", v);
        l->post();
    }
    l->last();
    // insert() places the new record before the current one, before trois and then before un, and
    // a new cursor reads that order back.
    l->insert();
    l->setValue("Nom", "deux");
    l->post();
    l->first();
    l->insert();
    l->setValue("Nom", "zéro");
    l->post();
    auto again = db.open("Liste");
    QStringList seen;
    for (; !again->eof(); again->next())
        seen << again->asString("Nom");
    EXPECT_EQ(seen, (QStringList{"zéro", "un", "deux", "trois"}));
}

TEST(UnkeyedEditing, emptyTableRemovesEveryRecord)
{
    TempSession db;
    auto l = db.open("Liste");
    for (int i = 0; i < 3; ++i) {
        l->append();
        l->setValue("Nom", QString::number(i));
        l->post();
    }
    // emptyTable removes every row from the file, not only from this cursor.
    l->emptyTable();
    EXPECT_TRUE(l->isEmpty());
    EXPECT_TRUE(db.open("Liste")->isEmpty());
}

TEST(ScratchTables, createdWithAnotherTablesDefinitionAndDropped)
{
    TempSession db;
    Table tempo(&db.session(), "Tempo");
    // createTableLike copies the Personnes definition, key and ParAge index included, so the
    // duplicate is refused here too.
    tempo.createTableLike(TempSession::personnesDef());
    tempo.open();
    TempSession::addPerson(tempo, "Martin", "Paul", 3);
    tempo.append();
    tempo.setValue("Nom", "Martin");
    tempo.setValue("Prenom", "Paul");
    EXPECT_THROW(tempo.post(), KeyViolation);
    tempo.cancel();
    EXPECT_TRUE(tempo.definition().index("ParAge"));
    // After dropTable the table is gone, and opening it is a StoreError rather than a
    // ProgrammingError.
    tempo.dropTable();
    EXPECT_FALSE(db.session().tableExists("Tempo"));
    EXPECT_THROW(tempo.open(), StoreError);
}

} // namespace
