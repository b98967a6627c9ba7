/*
 * Exercises the Table cursor against a temporary session. Each test starts from a fixture that
 * opens "Personnes", adds four people and returns to the first record. The tests then check
 * movement, ordering, filtering, searching, bookmarks, display text, sharing between cursors,
 * signal suppression, master–detail links and read-ahead. The names() helper walks the whole table
 * and so leaves the cursor at the end, which is why tests reposition with locate before reading a
 * field.
 */
#include "data/StoreError.h"
#include "data/Table.h"
#include "tests/support/TempDataFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane::data;
using corvane::test::TempSession;

namespace {

class Cursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = db.open("Personnes");
        TempSession::addPerson(*t, "Martin", "Paul", 30);
        // Émile is the only person added with the extra false argument; the filter test drops him
        // on Actif and the display test reads Non for him.
        TempSession::addPerson(*t, "Émile", "Zoé", 12, false);
        TempSession::addPerson(*t, "Dupont", "Anne", 45);
        TempSession::addPerson(*t, "eloi", "Jean", 12);
        t->first();
    }

    QStringList names()
    {
        QStringList out;
        // The loop restarts from first(), so it lists the records seen under the current order and
        // filter, whatever the position was.
        for (t->first(); !t->eof(); t->next())
            out << t->asString("Nom");
        return out;
    }

    TempSession db;
    std::unique_ptr<Table> t;
};

TEST_F(Cursor, walksForwardAndBackwardWithEofAndBof)
{
    EXPECT_TRUE(t->bof());
    EXPECT_FALSE(t->eof());
    EXPECT_EQ(t->recordCount(), 4);
    EXPECT_EQ(t->recNo(), 1);
    int seen = 0;
    while (!t->eof()) {
        ++seen;
        t->next();
    }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(t->recNo(), 4); // the cursor stays on the last record
    t->last();
    // last() reports eof here, so the backward loop starts at the last record and counts all four
    // before bof.
    EXPECT_TRUE(t->eof());
    seen = 0;
    while (!t->bof()) {
        ++seen;
        t->prior();
    }
    EXPECT_EQ(seen, 4);
    t->setRecNo(3);
    // moveBy returns the steps actually taken: from record 3 of 4 only one forward step is
    // possible, so 5 gives 1 and the cursor stops on 4; from 4, -2 is fully taken and lands on 2.
    EXPECT_EQ(t->moveBy(5), 1);
    EXPECT_EQ(t->recNo(), 4);
    EXPECT_EQ(t->moveBy(-2), -2);
    EXPECT_EQ(t->recNo(), 2);
}

TEST_F(Cursor, emptyTableIsBothEofAndBof)
{
    auto l = db.open("Liste");
    EXPECT_TRUE(l->eof());
    EXPECT_TRUE(l->bof());
    EXPECT_TRUE(l->isEmpty());
    // With no records the position is 0 and a field reads as a null QString instead of throwing.
    EXPECT_EQ(l->recNo(), 0);
    EXPECT_EQ(l->asString("Nom"), QString());
}

TEST_F(Cursor, keyedTableListsInKeyOrderWithAccentsAndCaseFolded)
{
    // The key order folds accents and case, so eloi and Émile sort between Dupont and Martin
    // rather than after Martin.
    EXPECT_EQ(names(), (QStringList{"Dupont", "eloi", "Émile", "Martin"}));
}

TEST_F(Cursor, namedIndexAndOneFieldDescendingKeepTheCurrentRecord)
{
    ASSERT_TRUE(t->locate("Nom", {"Martin"}));
    // Switching index keeps Martin current; under ParAge the ages 12, 12, 30, 45 give eloi, Émile,
    // Martin, Dupont.
    t->setIndexName("ParAge");
    EXPECT_EQ(t->asString("Nom"), "Martin");
    EXPECT_EQ(names(), (QStringList{"eloi", "Émile", "Martin", "Dupont"}));
    // One field, descending: Zoé, Paul, Jean, Anne. An empty index name restores the key order,
    // and an unknown name is a ProgrammingError.
    t->setOrderField("Prenom", true);
    EXPECT_EQ(names(), (QStringList{"Émile", "Martin", "eloi", "Dupont"}));
    t->setIndexName(QString());
    EXPECT_EQ(names(), (QStringList{"Dupont", "eloi", "Émile", "Martin"}));
    EXPECT_THROW(t->setIndexName("Inconnu"), ProgrammingError);
}

TEST_F(Cursor, filterPredicateAndConditionCombineWithOrder)
{
    t->setIndexName("ParAge");
    // Predicate and condition both apply: Age < 40 keeps three, then Actif = true drops Émile.
    t->setFilterPredicate([](const RecordView &r) { return r.asInt("Age") < 40; });
    EXPECT_EQ(names(), (QStringList{"eloi", "Émile", "Martin"}));
    t->addFilterCondition("Actif", Table::Compare::Equal, true);
    EXPECT_EQ(names(), (QStringList{"eloi", "Martin"}));
    EXPECT_EQ(t->recordCount(), 2);
    // setFiltered toggles without losing the predicate or the condition; clearFilter removes both,
    // after which StartsWith "e" also matches Émile.
    t->setFiltered(false);
    EXPECT_EQ(t->recordCount(), 4);
    t->setFiltered(true);
    EXPECT_EQ(t->recordCount(), 2);
    t->clearFilter();
    EXPECT_EQ(t->recordCount(), 4);
    t->addFilterCondition("Nom", Table::Compare::StartsWith, "e");
    EXPECT_EQ(names(), (QStringList{"eloi", "Émile"}));
}

TEST_F(Cursor, locateFindsTheFirstMatchOrLeavesThePosition)
{
    t->setRecNo(2);
    // Fields are joined by ';' with one value each; the first match is found whatever the start,
    // and a failed search leaves Zoé's record current.
    EXPECT_TRUE(t->locate("Age;Actif", {12, false}));
    EXPECT_EQ(t->asString("Prenom"), "Zoé");
    EXPECT_FALSE(t->locate("Nom;Prenom", {"Martin", "Pierre"}));
    EXPECT_EQ(t->asString("Prenom"), "Zoé");
    // Matching keeps case unless the third argument is true.
    EXPECT_FALSE(t->locate("Nom", {"MARTIN"}));
    EXPECT_TRUE(t->locate("Nom", {"MARTIN"}, true));
    // The value is compared as stored: trailing blanks do not count.
    EXPECT_TRUE(t->locate("Nom", {"Dupont  "}));
}

TEST_F(Cursor, bookmarksSurviveReorderingButNotDeletion)
{
    ASSERT_TRUE(t->locate("Nom", {"eloi"}));
    const Table::Bookmark mark = t->bookmark();
    // The bookmark follows its record through a new order, but once the record is removed
    // gotoBookmark returns false.
    t->setOrderField("Age", true);
    t->first();
    EXPECT_TRUE(t->gotoBookmark(mark));
    EXPECT_EQ(t->asString("Nom"), "eloi");
    t->remove();
    EXPECT_FALSE(t->gotoBookmark(mark));
}

TEST_F(Cursor, displayTextShowsFrenchForms)
{
    ASSERT_TRUE(t->locate("Nom", {"Martin"}));
    t->edit();
    t->setValue("Naissance", QDate(2001, 3, 9));
    // The amount is given with a decimal comma; display shows Oui/Non, day/month/year dates, and
    // money with two decimals, no-break spaces and the euro sign.
    t->setValue("Solde", "1250,5");
    t->post();
    EXPECT_EQ(t->displayText("Actif"), "Oui");
    EXPECT_EQ(t->displayText("Naissance"), "09/03/2001");
    EXPECT_EQ(t->displayText("Solde"), QString::fromUtf8("1\u00A0250,50\u00A0€"));
    ASSERT_TRUE(t->locate("Nom", {"Émile"}));
    EXPECT_EQ(t->displayText("Actif"), "Non");
}

TEST_F(Cursor, aSecondCursorSeesChangesMadeThroughTheFirst)
{
    auto other = db.open("Personnes");
    EXPECT_EQ(other->recordCount(), 4);
    // An append through t is counted by other at once, and an edit posted through t is read by
    // other on its current record without moving it.
    TempSession::addPerson(*t, "Bernard", "Luc", 50);
    EXPECT_EQ(other->recordCount(), 5);
    ASSERT_TRUE(other->locate("Nom", {"Martin"}));
    ASSERT_TRUE(t->locate("Nom", {"Martin"}));
    t->edit();
    t->setValue("Age", 31);
    t->post();
    EXPECT_EQ(other->asInt("Age"), 31);
    EXPECT_EQ(other->asString("Nom"), "Martin");
}

TEST_F(Cursor, controlsSuspendedDuringALongWalkAreToldOnceAtTheEnd)
{
    QSignalSpy current(t.get(), &Table::currentChanged);
    // While controls are disabled a whole walk emits no currentChanged; enableControls then emits
    // exactly one.
    t->disableControls();
    for (t->first(); !t->eof(); t->next()) {
    }
    EXPECT_EQ(current.count(), 0);
    t->enableControls();
    EXPECT_EQ(current.count(), 1);
    // The cursor is still on the last record, so next() does not move or emit, while prior() moves
    // and emits.
    t->next();
    t->prior();
    EXPECT_EQ(current.count(), 2); // next() at the last record does not move
}

TEST_F(Cursor, detailFollowsItsMasterAndNewRecordsTakeTheLink)
{
    db.session().createTable(TableBuilder("Cles").text("Local", 10).text("Detenteur", 20).build());
    auto keys = db.open("Cles");
    for (auto [local, who] : {std::pair{"Martin", "A"}, {"Martin", "B"}, {"Dupont", "C"}}) {
        keys->append();
        keys->setValue("Local", local);
        keys->setValue("Detenteur", who);
        keys->post();
    }
    // The detail shows only Cles records whose Local equals the master's Nom: two for Martin, one
    // for Dupont, none for eloi. An append copies the master's Nom into Local.
    keys->setMasterLink(t.get(), "Local", "Nom");
    ASSERT_TRUE(t->locate("Nom", {"Martin"}));
    EXPECT_EQ(keys->recordCount(), 2);
    ASSERT_TRUE(t->locate("Nom", {"Dupont"}));
    EXPECT_EQ(keys->recordCount(), 1);
    keys->append();
    EXPECT_EQ(keys->asString("Local"), "Dupont");
    keys->setValue("Detenteur", "D");
    keys->post();
    EXPECT_EQ(keys->recordCount(), 2);
    ASSERT_TRUE(t->locate("Nom", {"eloi"}));
    EXPECT_TRUE(keys->isEmpty());
}

TEST_F(Cursor, recordsReadAheadServeTheFirstOpeningUnlessSomethingWasWrittenSince)
{
    t->close();
    const QStringList all = {"Dupont", "eloi", "Émile", "Martin"};
    // readAhead serves only the next opening; the second open reads the file again, and the DELETE
    // made after the read-ahead is seen, so Martin is gone.
    Table::readAhead(db.session(), "Personnes");
    t->open();
    EXPECT_EQ(names(), all);
    t->close();
    t->open(); // the records read ahead were taken once: read again
    EXPECT_EQ(names(), all);
    t->close();

    // A change made after the read-ahead, here straight to the file, is
    // seen by the opening.
    Table::readAhead(db.session(), "Personnes");
    db.session().exec("DELETE FROM \"Personnes\" WHERE \"Nom\"='Martin'");
    t->open();
    EXPECT_EQ(names(), QStringList({"Dupont", "eloi", "Émile"}));
}

} // namespace
