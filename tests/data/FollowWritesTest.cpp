/*
 * These tests check that an open cursor, filtered and sorted, follows writes made elsewhere in the
 * same session: through saveRecord and removeRecord, through another cursor, and inside a
 * transaction that is rolled back. The fixture fills the table and then opens the adults cursor.
 * It moves the cursor to Anne and asks once for its sums. Each test writes, then checks the
 * cursor's rows, its current record and its sums, often against a cursor opened afresh through
 * expectAsStored. Writes through changeUnseen skip the store, so a cursor would show them only
 * after reading the table again.
 */
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "tests/support/TempDataFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace corvane::data;
using corvane::test::TempSession;

namespace {

// An open cursor over the adults in age order, and writes made beside it
// through saveRecord/removeRecord or another cursor. After each write the
// cursor must show what a cursor opened afresh shows.
class FollowWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto writer = db.open("Personnes");
        TempSession::addPerson(*writer, "Martin", "Paul", 30);
        TempSession::addPerson(*writer, "Dupont", "Anne", 45);
        TempSession::addPerson(*writer, "Petit", "Zoé", 12);
        TempSession::addPerson(*writer, "Roux", "Marc", 60);
        TempSession::addPerson(*writer, "Blanc", "Léa", 22);
        // Solde becomes Age times 1.5: Paul 45, Anne 67.50, Zoé 18, Marc 90 and Léa 33. This runs
        // before the cursor opens, so the cursor reads these values.
        changeUnseen("UPDATE Personnes SET Solde = Age * 1.5");
        // With the filter and the age order, the cursor holds Léa 22, Paul 30, Anne 45 and Marc
        // 60; Zoé, at 12, is left out.
        adults = viewOfAdults();
        ASSERT_TRUE(adults->locate("Prenom", {"Anne"}));
        // Asked for once, the sums are kept and must follow each write.
        adults->sum("Solde", underForty);
    }
    static bool underForty(const RecordView &r) { return r.asInt("Age") < 40; }
    static QString sums(const Table &t)
    {
        // all sums the cursor's records and part only those also under forty; the fixture's data
        // give 235,50 and 78,00.
        const Table::Sum s = t.sum("Solde", underForty);
        return s.all.formatPlain() + " / " + s.part.formatPlain();
    }
    std::unique_ptr<Table> viewOfAdults()
    {
        auto t = db.open("Personnes");
        t->setIndexName("ParAge");
        t->addFilterCondition("Age", Table::Compare::GreaterOrEqual, 18);
        return t;
    }
    // Each record of the cursor as "Prenom Age", in its order.
    static QStringList rows(const Table &t)
    {
        QStringList out;
        for (int r = 0; r < t.recordCount(); ++r)
            out << t.displayAt(r, t.fieldIndex("Prenom")) + ' ' + t.displayAt(r, t.fieldIndex("Age"));
        return out;
    }
    void expectAsStored()
    {
        const auto fresh = viewOfAdults();
        // A fresh cursor reads what is stored, so the comparison checks both the order and the
        // filter.
        EXPECT_EQ(rows(*adults), rows(*fresh));
        EXPECT_EQ(sums(*adults), sums(*fresh));
    }
    Record person(const QString &prenom)
    {
        // The first match is dereferenced without a check, so callers pass only first names
        // present in the table.
        return *Query(db.session(), "Personnes").where("Prenom", prenom).first();
    }
    // Changes the file behind the store's back: a cursor that read the table
    // again would show it.
    void changeUnseen(const char *sql)
    {
        // sqlite3_exec on the raw handle bypasses saveRecord and the cursors, so no cursor learns
        // of the change.
        ASSERT_EQ(sqlite3_exec(db.session().handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }

    TempSession db;
    std::unique_ptr<Table> adults;
};

TEST_F(FollowWrites, aSavedRecordIsTakenInWithoutReadingTheTableAgain)
{
    Record marc = person("Marc");
    marc.setValue("Age", 20);
    // At 20, Marc moves from last place to first. Inès, at 50, joins at the end. Anne stays
    // current but moves from third to fourth, since recNo counts from 1.
    saveRecord(db.session(), marc);
    Record newcomer(db.session().definition("Personnes"));
    newcomer.setValue("Nom", "Morel");
    newcomer.setValue("Prenom", "Inès");
    newcomer.setValue("Age", 50);
    saveRecord(db.session(), newcomer);
    // Anne's town changes only in the file; a cursor still showing Rennes proves the writes were
    // merged and the table was not read again.
    changeUnseen("UPDATE Personnes SET Ville='Brest' WHERE Prenom='Anne'");

    EXPECT_EQ(rows(*adults), (QStringList{"Marc 20", "Léa 22", "Paul 30", "Anne 45", "Inès 50"}));
    EXPECT_EQ(adults->asString("Prenom"), "Anne") << "the current record stays current";
    EXPECT_EQ(adults->recNo(), 4);
    EXPECT_EQ(adults->asString("Ville"), "Rennes") << "the table was not read again";
    adults->next();
    EXPECT_EQ(adults->asString("Prenom"), "Inès");
    // Inès was saved without a Ville, so Rennes is the default the saved record took.
    EXPECT_EQ(adults->asString("Ville"), "Rennes") << "the new record holds the values written";
}

TEST_F(FollowWrites, aRecordDeletedThroughAnotherCursorLeaves)
{
    auto other = db.open("Personnes");
    ASSERT_TRUE(other->locate("Prenom", {"Léa"}));
    // Léa leaves, so Anne moves from third place to second.
    other->remove();
    EXPECT_EQ(rows(*adults), (QStringList{"Paul 30", "Anne 45", "Marc 60"}));
    EXPECT_EQ(adults->asString("Prenom"), "Anne");
    EXPECT_EQ(adults->recNo(), 2);

    ASSERT_TRUE(other->locate("Prenom", {"Anne"}));
    other->remove();
    EXPECT_EQ(adults->asString("Prenom"), "Paul") << "the current record gone, the cursor is on the first";
    expectAsStored();
}

TEST_F(FollowWrites, anUpdateMovesARecordOutOfTheFilterOrBackIn)
{
    Record paul = person("Paul");
    paul.setValue("Age", 16);
    // At 16, Paul fails the filter and drops out, while Anne stays current.
    saveRecord(db.session(), paul);
    EXPECT_EQ(rows(*adults), (QStringList{"Léa 22", "Anne 45", "Marc 60"}));
    EXPECT_EQ(adults->asString("Prenom"), "Anne");

    Record zoe = person("Zoé");
    zoe.setValue("Age", 50);
    saveRecord(db.session(), zoe);
    Record anne = person("Anne");
    anne.setValue("Age", 17);
    // Zoé, at 50, enters at her sorted place; Anne, at 17, leaves while she is the current record.
    saveRecord(db.session(), anne);
    EXPECT_EQ(rows(*adults), (QStringList{"Léa 22", "Zoé 50", "Marc 60"}));
    EXPECT_EQ(adults->asString("Prenom"), "Léa")
        << "the current record filtered out, the cursor is on the first";
    expectAsStored();
}

TEST_F(FollowWrites, anInsertLandsAtItsSortedPlaceWhoeverWritesIt)
{
    auto other = db.open("Personnes");
    // Two inserts come through another cursor and one through saveRecord. Eva, at 9, is stored but
    // filtered out, so six rows remain, with Anne fifth.
    TempSession::addPerson(*other, "Garnier", "Hugo", 40);
    Record young(db.session().definition("Personnes"));
    young.setValue("Nom", "Faure");
    young.setValue("Prenom", "Tom");
    young.setValue("Age", 19);
    saveRecord(db.session(), young);
    TempSession::addPerson(*other, "Lambert", "Eva", 9);
    EXPECT_EQ(rows(*adults), (QStringList{"Tom 19", "Léa 22", "Paul 30", "Hugo 40", "Anne 45", "Marc 60"}));
    EXPECT_EQ(adults->asString("Prenom"), "Anne");
    EXPECT_EQ(adults->recNo(), 5);
    expectAsStored();
}

TEST_F(FollowWrites, aRolledBackTransactionLeavesTheCursorsAsTheDataAre)
{
    auto other = db.open("Personnes");
    {
        // The transaction is never committed, so leaving the block rolls back every write made
        // inside it.
        Session::Transaction tx(db.session());
        Record marc = person("Marc");
        marc.setValue("Age", 5);
        saveRecord(db.session(), marc);
        EXPECT_TRUE(removeRecord(db.session(), person("Paul")));
        TempSession::addPerson(*other, "Garnier", "Hugo", 40);
        ASSERT_TRUE(other->locate("Prenom", {"Léa"}));
        other->edit();
        other->setValue("Age", 70);
        other->post();
        EXPECT_EQ(rows(*adults), (QStringList{"Hugo 40", "Anne 45", "Léa 70"}))
            << "seen inside the transaction";
    }
    EXPECT_EQ(rows(*adults), (QStringList{"Léa 22", "Paul 30", "Anne 45", "Marc 60"}));
    EXPECT_EQ(adults->asString("Prenom"), "Anne");
    // other has no filter: the five original records are back, with Hugo gone and Paul restored.
    EXPECT_EQ(other->recordCount(), 5);
    expectAsStored();
}

TEST_F(FollowWrites, theSumsCountTheRecordBeingEditedAsTyped)
{
    // From the fixture: all is 33 + 45 + 67,50 + 90 = 235,50, and under forty Léa's 33 plus Paul's
    // 45 make 78,00.
    EXPECT_EQ(sums(*adults), "235,50 / 78,00");
    adults->edit();
    adults->setValue("Solde", 100.0);
    // Age 35 puts Anne under forty, so her new 100,00 enters the part as well: 78 + 100 = 178.
    adults->setValue("Age", 35);
    EXPECT_EQ(sums(*adults), "268,00 / 178,00") << "Anne's 67,50 out of all, her 100,00 into both";
    adults->cancel();
    EXPECT_EQ(sums(*adults), "235,50 / 78,00");
    adults->edit();
    adults->setValue("Solde", 100.0);
    adults->post();
    // Only Solde was kept and Anne is 45 again, so the part stays 78,00 while all becomes 268,00.
    EXPECT_EQ(sums(*adults), "268,00 / 78,00");
    // Removing the current record must take its 100,00 out of the kept sums.
    adults->remove();
    expectAsStored();
}

// Two writers of one record, each changing a field of its own: neither
// puts back the other's field as it read it.
TEST_F(FollowWrites, writersOfOneRecordKeepEachOthersFields)
{
    Record anne = person("Anne");
    auto other = db.open("Personnes");
    ASSERT_TRUE(other->locate("Prenom", {"Anne"}));
    other->edit();
    other->setValue("Ville", "Brest");
    anne.setValue("Age", 46);
    saveRecord(db.session(), anne);
    // other posts after Anne's age was saved; only its own change, Ville, may be written, so Age
    // stays 46.
    other->post();
    anne.setValue("Solde", 5.0);
    // The second save of the same Record must write only Solde and keep the Brest that other
    // posted.
    saveRecord(db.session(), anne);

    const Record stored = person("Anne");
    EXPECT_EQ(stored.asInt("Age"), 46);
    EXPECT_EQ(stored.asString("Ville"), "Brest");
    EXPECT_EQ(stored.asDouble("Solde"), 5.0);
    // Both cursors, the filtered one and the plain one, must show the merged record.
    for (Table *t : {adults.get(), other.get()}) {
        ASSERT_TRUE(t->locate("Prenom", {"Anne"}));
        EXPECT_EQ(t->asInt("Age"), 46);
        EXPECT_EQ(t->asString("Ville"), "Brest");
        EXPECT_EQ(t->asDouble("Solde"), 5.0);
    }
}

} // namespace
