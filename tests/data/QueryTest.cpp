/*
 * These tests cover Query over a table of four people. They check lookup by key or by conditions,
 * typed reads, how text compares, counts and money sums, grouped sums, and copying the records
 * found into another table. They also test saveRecord and removeRecord. A Query sees an open
 * transaction, and writes through a Record reach cursors already open, such as the fixture's
 * people cursor. Mistakes in a table, field, operator or key name must throw ProgrammingError,
 * while refused data throw KeyViolation or RequiredFieldMissing. The last test reads plan() to see
 * which index serves a lookup in the FreshData ledger.
 */
#include "data/Query.h"

#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "tests/support/FreshData.h"
#include "tests/support/TempDataFolder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace corvane::data;
using corvane::test::FreshData;
using corvane::test::TempSession;

namespace {

class Queries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The people cursor stays open through each test so that writes made through Query and
        // saveRecord can be checked against it.
        people = db.open("Personnes");
        add("Martin", "Léa", 12, QDate(2012, 5, 1), 10.5);
        add("Bernard", "Hugo", 35, QDate(1989, 1, 20), -3.25);
        add("Durand", "Zoé", 8, {}, 0.1);
        add("Martin", "Paul", 40, QDate(1984, 7, 14), 0.2);
    }
    void TearDown() override { people->close(); }

    void add(const QString &nom, const QString &prenom, int age, const QDate &born, double solde)
    {
        people->append();
        people->setValue("Nom", nom);
        people->setValue("Prenom", prenom);
        people->setValue("Age", age);
        // An invalid QDate means no date and is stored as a null value; Zoé's record relies on
        // this.
        people->setValue("Naissance", born.isValid() ? QVariant(born) : QVariant());
        people->setValue("Solde", solde);
        people->post();
    }
    Query personnes() { return Query(db.session(), "Personnes"); }
    QStringList names(const Query &q)
    {
        QStringList out;
        for (const Record &r : q.records())
            out << r.asString("Prenom");
        return out;
    }

    TempSession db;
    std::unique_ptr<Table> people;
};

TEST_F(Queries, findsByKeyOrConditionsAndReadsTypedValues)
{
    const auto paul = Query::byKey(db.session(), "Personnes", {"Martin", "Paul"}).first();
    ASSERT_TRUE(paul);
    EXPECT_EQ(paul->asInt("Age"), 40);
    EXPECT_EQ(paul->asDate("Naissance"), QDate(1984, 7, 14));
    // Solde 0.2 reads back as 2000 units, so one unit is a ten-thousandth.
    EXPECT_EQ(paul->asMoney("Solde"), Money::fromUnits(2000));
    // Ville and Actif were never set, so the record reads their defaults, Rennes and false.
    EXPECT_EQ(paul->asString("Ville"), "Rennes");
    EXPECT_FALSE(paul->asBool("Actif"));

    EXPECT_FALSE(Query::byKey(db.session(), "Personnes", {"Martin", "Jean"}).first());
    EXPECT_EQ(personnes().where("Nom", "Martin").count(), 2);
    // In order of entry, not in the key's order.
    EXPECT_EQ(names(personnes().where("Nom", "Martin")), QStringList({"Léa", "Paul"}));
    EXPECT_TRUE(personnes().where("Nom", "Durand").first()->isNull("Naissance"));
}

TEST_F(Queries, textComparesAsTheKeysDo)
{
    // Exact case; trailing blanks are no part of a value; empty is no value.
    EXPECT_EQ(personnes().where("Nom", "martin").count(), 0);
    EXPECT_EQ(personnes().where("Nom", "Martin  ").count(), 2);
    // Vide gets empty texts and Nul gets nulls, written straight in SQL, to check that empty and
    // null match alike.
    db.session().exec("INSERT INTO \"Personnes\"(\"Nom\", \"Prenom\", \"Ville\") VALUES('Vide', '', '')");
    db.session().exec("INSERT INTO \"Personnes\"(\"Nom\", \"Ville\") VALUES('Nul', NULL)");
    EXPECT_EQ(personnes().where("Prenom", QString()).count(), 2);
    EXPECT_EQ(personnes().where("Prenom", "").count(), 2);
    EXPECT_TRUE(Query::byKey(db.session(), "Personnes", {"Nul", ""}).first());
    EXPECT_EQ(personnes().where("Ville", QString()).count(), 2);
    // Only the two new records lack a town; the four people hold the default Rennes.
    EXPECT_EQ(personnes().where("Ville", Op::NotEqual, "Rennes").count(), 2);
    // Asking for a non-empty town excludes both Vide and Nul, which leaves the four people.
    EXPECT_EQ(personnes().where("Ville", Op::NotEqual, QString()).count(), 4);
}

TEST_F(Queries, countsAndSumsUnderConditions)
{
    struct Case {
        const char *what;
        Query query;
        int count;
        qint64 units;
    };
    // In ten-thousandths, 10.5 − 3.25 + 0.1 + 0.2 = 7.55 gives 75500, and leaving out Paul at 40
    // removes 2000. The date range keeps Paul, who sits on its lower bound, and Hugo. The case
    // before 1990 adds the dateless Zoé's 1000. Amounts above 0.15 keep Léa and Paul: 105000 +
    // 2000.
    const Case cases[] = {
        {"all", personnes(), 4, 75500},
        {"not equal", personnes().where("Age", Op::NotEqual, 40), 3, 73500},
        {"date range",
         personnes()
             .where("Naissance", Op::GreaterOrEqual, QDate(1984, 7, 14))
             .where("Naissance", Op::Less, QDate(2000, 1, 1)),
         2, 2000 - 32500},
        // An empty date is less than any date, as in a cursor's filter.
        {"before", personnes().where("Naissance", Op::Less, QDate(1990, 1, 1)), 3, -32500 + 1000 + 2000},
        {"amount", personnes().where("Solde", Op::Greater, 0.15), 2, 107000},
        {"none", personnes().where("Nom", "Personne"), 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.query.count(), c.count) << c.what;
        EXPECT_EQ(c.query.sum("Solde").units(), c.units) << c.what;
    }
}

// One group per value in order of first entry, each group's sum exact;
// the conditions hold before grouping and an empty text groups with none.
TEST_F(Queries, sumsByGroupInOneReadInOrderOfFirstEntry)
{
    // Anne joins Durand with no date. Her 1.00005 is expected to count as 10001 units, so Durand
    // sums to 1000 + 10001 = 11001.
    add("Durand", "Anne", 50, {}, 1.00005);
    auto groups = personnes().sumsBy("Nom", {"Solde"});
    ASSERT_EQ(groups.size(), 3u);
    const QVariantList keys{"Martin", "Bernard", "Durand"};
    const qint64 units[] = {107000, -32500, 11001};
    const int counts[] = {2, 1, 2};
    for (std::size_t k = 0; k < groups.size(); ++k) {
        EXPECT_EQ(groups[k].key, keys[int(k)]) << k;
        EXPECT_EQ(groups[k].sums.at(0).units(), units[k]) << k;
        EXPECT_EQ(groups[k].count, counts[k]) << k;
    }
    // The records without a date make one group.
    groups = personnes().sumsBy("Naissance", {"Solde"});
    // The dates in order of entry are 2012, 1989, none and 1984, so the third group holds Zoé and
    // Anne.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_FALSE(groups[2].key.isValid() && !groups[2].key.isNull());
    EXPECT_EQ(groups[2].count, 2);
    // The condition drops Léa and Zoé before grouping, so Bernard comes first. Asking for a field
    // twice gives two sums; Martin's second sum is Paul's 2000.
    groups = personnes().where("Age", Op::Greater, 20).sumsBy("Nom", {"Solde", "Solde"});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].key, "Bernard");
    EXPECT_EQ(groups[1].sums.at(1).units(), 2000);
    EXPECT_TRUE(personnes().where("Nom", "Personne").sumsBy("Nom", {"Solde"}).empty());
    // Summing a text field, or grouping by an unknown one, is refused as a programming mistake.
    EXPECT_THROW(personnes().sumsBy("Nom", {"Prenom"}), ProgrammingError);
    EXPECT_THROW(personnes().sumsBy("Inconnu", {"Solde"}), ProgrammingError);
}

TEST(QueryMoney, eachAmountIsRoundedAsMoneyRoundsItBeforeTheSum)
{
    TempSession db;
    Session &s = db.session();
    Statement insert(s, "INSERT INTO \"Personnes\"(\"Nom\", \"Prenom\", \"Solde\") VALUES(?, ?, ?)");
    QRandomGenerator random(20240917);
    Money expected;
    // Every third amount is a whole number plus one half, divided by 10000, so it sits on a half
    // of a ten-thousandth and tests which way rounding goes. The other amounts are arbitrary
    // doubles within a million either side.
    for (int i = 0; i < 2000; ++i) {
        // Halves of a ten-thousandth, both signs, and arbitrary doubles.
        const double amount = i % 3 == 0 ? (random.bounded(2000000) - 1000000 + 0.5) / 10000.0
                                         : (random.generateDouble() - 0.5) * 2e6;
        expected += Money::fromDouble(amount);
        insert.bindText(1, QString::number(i)).bindText(2, "x").bindDouble(3, amount);
        insert.exec();
    }
    // Equality holds only if the query rounds each stored amount as Money::fromDouble does before
    // adding; a sum of the raw doubles could differ.
    EXPECT_EQ(Query(s, "Personnes").sum("Solde"), expected);
}

TEST_F(Queries, seesTheOpenTransactionAndWritesReachOpenCursors)
{
    {
        // Nothing commits the transaction, so the end of the block rolls back the record for both
        // the query and the cursor.
        Session::Transaction tx(db.session());
        Record r(db.session().definition("Personnes"));
        r.setValue("Nom", "Petit");
        r.setValue("Prenom", "Jules");
        r.setValue("Solde", 1.0);
        saveRecord(db.session(), r);
        EXPECT_TRUE(r.isStored());
        EXPECT_EQ(r.asString("Ville"), "Rennes") << "a new record takes the defaults";
        EXPECT_EQ(personnes().count(), 5);
        EXPECT_EQ(people->recordCount(), 5);
    }
    EXPECT_EQ(personnes().count(), 4) << "rolled back";
    EXPECT_EQ(people->recordCount(), 4);

    Record lea = *Query::byKey(db.session(), "Personnes", {"Martin", "Léa"}).first();
    lea.setValue("Age", 13);
    saveRecord(db.session(), lea);
    // The open cursor shows the age saved through the Record without being reopened.
    ASSERT_TRUE(people->locate("Nom;Prenom", {"Martin", "Léa"}));
    EXPECT_EQ(people->asInt("Age"), 13);
    EXPECT_TRUE(removeRecord(db.session(), lea));
    EXPECT_FALSE(people->locate("Nom;Prenom", {"Martin", "Léa"}));
    // A second removal finds nothing and returns false, and saving the removed record throws.
    EXPECT_FALSE(removeRecord(db.session(), lea));
    EXPECT_THROW(saveRecord(db.session(), lea), StoreError) << "deleted meanwhile";
}

TEST_F(Queries, writesAreRefusedAsACursorRefusesThem)
{
    Record twin(db.session().definition("Personnes"));
    twin.setValue("Nom", "Martin");
    twin.setValue("Prenom", "Paul");
    // Martin, Paul is already a key, so the save is refused and the record stays unstored.
    EXPECT_THROW(saveRecord(db.session(), twin), KeyViolation);
    EXPECT_FALSE(twin.isStored());
    twin.clear("Nom");
    EXPECT_THROW(saveRecord(db.session(), twin), RequiredFieldMissing);
    EXPECT_EQ(personnes().count(), 4);
}

TEST_F(Queries, programmingMistakesAreLogicErrorsNotStoreErrors)
{
    EXPECT_THROW(Query(db.session(), "Inconnue"), ProgrammingError);
    EXPECT_THROW(personnes().where("Inconnu", 1), ProgrammingError);
    // Ordering comparisons on the text field Nom are refused, and so is Less against a null value.
    EXPECT_THROW(personnes().where("Nom", Op::Less, "M"), ProgrammingError);
    EXPECT_THROW(personnes().where("Age", Op::Less, QVariant()), ProgrammingError);
    EXPECT_THROW(personnes().sum("Age"), ProgrammingError);
    EXPECT_THROW(personnes().first()->value("Inconnu"), ProgrammingError);
    // byKey with only the first of the two key values is refused.
    EXPECT_THROW(Query::byKey(db.session(), "Personnes", {"Martin"}), ProgrammingError);
    EXPECT_THROW(removeRecord(db.session(), Record(db.session().definition("Liste"))), ProgrammingError);
}

TEST_F(Queries, copiesTheRecordsFoundAfterTheDestinationsOwn)
{
    auto liste = db.open("Liste");
    liste->append();
    liste->setValue("Nom", "Premier");
    liste->post();
    // Ages under 30 find Léa and Zoé; their Nom, Martin and Durand, are appended after Premier in
    // order of entry.
    EXPECT_EQ(personnes().where("Age", Op::Less, 30).copyInto("Liste"), 2);
    QStringList rows;
    for (liste->first(); !liste->eof(); liste->next())
        rows << liste->asString("Nom");
    EXPECT_EQ(rows, QStringList({"Premier", "Martin", "Durand"}));
    liste->close();
}

TEST_F(Queries, copiesIntoFieldsOfAnotherName)
{
    auto liste = db.open("Liste");
    // Liste's Nom is filled from Personnes' Prenom, so Paul's record gives Paul, and the cursor
    // opened before the copy shows it.
    EXPECT_EQ(personnes().where("Age", 40).copyInto("Liste", {{"Nom", "Prenom"}}), 1);
    EXPECT_EQ(liste->asString("Nom"), "Paul");
    liste->close();
}

TEST(LedgerLookups, areServedByTheIndexes)
{
    FreshData fx;
    Session &s = fx.session();
    EXPECT_TRUE(
        Query(s, "Recettes").where("Num", 12).where("Poste", "Cotisations").plan().contains("Recettes#Num"));
    EXPECT_TRUE(Query(s, "Depenses").where("Num", 12).plan().contains("Depenses#Num"));
    const QString byKey =
        Query::byKey(s, "Recettes", {QDate(2024, 9, 1), "Cotisations", "Cotisation", "Banque"}).plan();
    EXPECT_TRUE(byKey.contains("Recettes#cle")) << byKey.toStdString();
    EXPECT_TRUE(Query(s, "Joueurs").where("Titre", "Président").plan().contains("Joueurs#Titre"));
    EXPECT_TRUE(Query(s, "Depenses").where("Poste", "Buvette").plan().contains("Depenses#Poste"));
    // A key field without the fields before it in the key: its own index.
    EXPECT_TRUE(Query(s, "Recettes").where("Poste", "Cotisations").plan().contains("Recettes#Poste"));
    const QString prefix =
        Query(s, "Recettes").where("Date", QDate(2024, 9, 1)).where("Poste", "Cotisations").plan();
    // Date and Poste together may be served by either index, so the test accepts both.
    EXPECT_TRUE(prefix.contains("Recettes#cle") || prefix.contains("Recettes#Poste")) << prefix.toStdString();
}

} // namespace
