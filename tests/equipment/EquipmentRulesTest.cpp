// The equipment rules without a window: the register, the loans, the kit
// held by the members, the premises and their keys, the keys of the register
// and the suppliers.
#include "data/DataFolder.h"
#include "data/OpenedTable.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "equipment/Allocation.h"
#include "equipment/Loans.h"
#include "equipment/Premises.h"
#include "equipment/Register.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;

namespace {

// Fixture over FreshData whose helpers write register items and loans straight through saveRecord,
// without a cursor.
class EquipmentRules : public ::testing::Test {
protected:
    data::Session &session() { return fx.session(); }

    // An item of the register with its six naming fields and its stocks.
    void addItem(const QString &nom, const QString &taille, int stockActuel, const QString &couleur = {})
    {
        // Stock depart and Stock actuel take the same number, so a new item starts with nothing on
        // loan.
        data::Record r(session().definition(Materiels));
        r.setValue("Categorie", "Volants");
        r.setValue("Nom", nom);
        r.setValue("Type", "Plume");
        r.setValue("Marque", "Aile");
        r.setValue("Fournisseur", "Sports Ouest");
        r.setValue("Taille", taille);
        r.setValue("Couleur", couleur);
        r.setValue("Stock depart", stockActuel);
        r.setValue("Stock actuel", stockActuel);
        data::saveRecord(session(), r);
    }
    void addLoan(const QString &nom, const QString &taille, int quantite)
    {
        // A loan names its item with the same fields addItem sets, Taille included; the colour is
        // not set.
        data::Record r(session().definition(MatPrets));
        for (auto [f, v] : {std::pair{"Categorie", "Volants"},
                            {"Type", "Plume"},
                            {"Marque", "Aile"},
                            {"Fournisseur", "Sports Ouest"}})
            r.setValue(f, v);
        r.setValue("Nom", nom);
        r.setValue("Taille", taille);
        r.setValue("Quantite", quantite);
        r.setValue("Emprunteur", "Martin Paul");
        data::saveRecord(session(), r);
    }
    data::Record item(const QString &nom, const QString &taille = {})
    {
        // Finds the item by Nom and Taille, an empty Taille matching the sizeless item; the item
        // must exist, since first() is dereferenced.
        return *data::Query(session(), Materiels).where("Nom", nom).where("Taille", taille).first();
    }

    test::FreshData fx;
};

TEST_F(EquipmentRules, ANewItemStartsEmptyAndCountedToday)
{
    data::OpenedTable t(fx.md().table(Materiels));
    t->append();
    t->setValue("Taille", "XL");
    t->setValue("Stock actuel", 4);
    // setNewItemDefaults overwrites what was typed before it: Taille returns to null and Stock
    // actuel to 0, every listed counter and price is 0 rather than null, the inventory date is the
    // date given, and both flags are false.
    setNewItemDefaults(*t, QDate(2026, 9, 14));
    EXPECT_TRUE(t->isNull("Taille"));
    for (const char *zero : {"Quantite", "Stock theorique", "Stock depart", "Stock actuel", "Nb commandes",
                             "Nd livres", "Nb pretes", "Prix achat HT", "Prix achat TTC", "Prix vente HT",
                             "Prix vente TTC", "Taux TVA", "Montant TVA"}) {
        EXPECT_EQ(t->value(zero), QVariant(0)) << zero;
        EXPECT_FALSE(t->isNull(zero)) << zero;
    }
    EXPECT_EQ(t->asDate("Date inventaire"), QDate(2026, 9, 14));
    EXPECT_FALSE(t->asBool("En pret"));
    EXPECT_FALSE(t->asBool("Hors inventaire"));
    EXPECT_TRUE(t->isNull("Date achat"));
    t->cancel();
}

TEST_F(EquipmentRules, ThePhotoIsTheJpgBeforeTheBmpWhateverTheCase)
{
    const struct {
        QStringList files;
        QString chosen;
    } cases[] = {
        {{"Raquette.BMP"}, "Raquette.BMP"},
        {{"Raquette.BMP", "Raquette.JPG"}, "Raquette.JPG"},
        {{"Raquette.jpg", "Raquette.bmp"}, "Raquette.jpg"},
        {{"Raquette.Jpg", "Raquette.BMP"}, "Raquette.Jpg"},
        {{"Raquette.png", "Raquettes.JPG", "Raquette.JPG.bak"}, ""},
        {{}, ""},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        for (const QString &f : c.files) {
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // photoPath takes the exact designation with a jpg extension before a bmp one, in any
        // case, and returns an empty string otherwise; other extensions, longer names and suffixes
        // after the extension are not taken.
        const QString found = photoPath(dir.path(), "Raquette");
        EXPECT_EQ(found.isEmpty() ? QString() : QFileInfo(found).fileName(), c.chosen)
            << c.files.join(',').toStdString();
    }
    QTemporaryDir dir;
    // A designation with a path part, or an empty one, gives no path.
    EXPECT_EQ(photoPath(dir.path(), "../Raquette"), QString()) << "a designation never leaves the folder";
    EXPECT_EQ(photoPath(dir.path(), ""), QString());
}

TEST_F(EquipmentRules, TheSummaryCountsEveryMemberAndGroupsByCategoryTeamItemAndSize)
{
    fx.addPlayer("Martin", "Paul",
                 {{"Equipe", "Equipe 1"},
                  {"Survetement", true},
                  {"Taille survetement", "M"},
                  {"Maillot", true},
                  {"Taille maillot", "M"}});
    fx.addPlayer("Durand", "Luc",
                 {{"Equipe", "Equipe 1"}, {"Survetement", true}, {"Taille survetement", "M"}});
    fx.addPlayer("Petit", "Jean", {{"Equipe", "Equipe 1"}, {"Survetement", true}, {"Gants", true}});
    // The inactive player still counts among the four.
    fx.addPlayer("Leroy", "Anne", {{"Situation", "INACTIF"}});
    // A summary built before is replaced, not added to.
    buildAllocation(session());
    // Building twice shows the earlier summary is replaced: Survêtement totals 3 from Martin,
    // Durand and Petit. Rows group by category, team, item and size, so the two size-M tracksuits
    // form one row of 2 and Petit's sizeless one another.
    const AllocationTotals t = buildAllocation(session());
    EXPECT_EQ(totalTexts(t), QStringList({"Total survêtements: 3", "Total maillots: 1", "Total shorts: 0",
                                          "Total raquettes: 1", "Total chaussettes: 0", "Total chaussures: 0",
                                          "Total de joueurs: 4"}));
    QStringList rows;
    for (const data::Record &r : data::Query(session(), MatDotations).records())
        rows.append(QStringList{r.asString("Categorie"), r.asString("Equipe"), r.asString("Materiel"),
                                r.asString("Taille"), QString::number(r.asInt("Nb joueurs dotes"))}
                        .join('|'));
    EXPECT_EQ(rows, QStringList({"Seniors|Equipe 1|Survêtement|M|2", "Seniors|Equipe 1|Maillot|M|1",
                                 "Seniors|Equipe 1|Survêtement||1", "Seniors|Equipe 1|Raquette||1"}));
}

TEST_F(EquipmentRules, LoansAreCarriedIntoTheRegisterAndARecountChangesNothing)
{
    addItem("Volants RSL", "", 20);
    addItem("Volants RSL", "77", 10);
    addItem("Filet", "", 2);
    addLoan("Volants RSL", "", 2);
    addLoan("Volants RSL", "", 3);
    addLoan("Volants inconnus", "", 7);
    // Loans matching an item are counted and others skipped: 2 + 3 = 5 on the sizeless Volants
    // RSL, leaving 20 - 5 = 15, while the loan of 7 names no item.
    Recount r = recountLoans(session());
    EXPECT_EQ(r.loansCounted, 2);
    EXPECT_EQ(r.loansSkipped, 1);
    EXPECT_EQ(item("Volants RSL").asInt("Nb pretes"), 5);
    EXPECT_EQ(item("Volants RSL").asInt("Stock actuel"), 15);
    EXPECT_TRUE(item("Volants RSL").asBool("En pret"));
    EXPECT_EQ(item("Volants RSL", "77").asInt("Nb pretes"), 0) << "another size is another item";
    EXPECT_FALSE(item("Filet").asBool("En pret"));

    // The stock matches Stock depart minus the loans, so a second recount keeps 15, and after the
    // loan of 3 is removed it is 20 - 2 = 18.
    recountLoans(session());
    EXPECT_EQ(item("Volants RSL").asInt("Stock actuel"), 15) << "a second closing takes nothing more";
    EXPECT_EQ(item("Volants RSL").asInt("Nb pretes"), 5);

    // Three shuttles come back: the loan goes, the stock gets them back.
    data::Record three = *data::Query(session(), MatPrets).where("Quantite", 3).first();
    data::removeRecord(session(), three);
    recountLoans(session());
    EXPECT_EQ(item("Volants RSL").asInt("Nb pretes"), 2);
    EXPECT_EQ(item("Volants RSL").asInt("Stock actuel"), 18);
}

TEST_F(EquipmentRules, ALoanTakesTheCharacteristicsOfTheLastItemOfItsDesignation)
{
    addItem("Volants RSL", "", 20, "Blanc");
    addItem("Volants RSL", "77", 10, "Jaune");
    data::OpenedTable prets(fx.md().table(MatPrets));
    prets->append();
    // An unknown designation copies nothing and returns false; of two items with one designation
    // the later, size 77 in Jaune, is copied.
    EXPECT_FALSE(copyItemCharacteristics(session(), *prets, "Tee-shirt"));
    EXPECT_TRUE(prets->isNull("Couleur"));
    prets->setValue("Nom", "Volants RSL");
    EXPECT_TRUE(copyItemCharacteristics(session(), *prets, "Volants RSL"));
    EXPECT_EQ(prets->asString("Taille"), "77");
    EXPECT_EQ(prets->asString("Couleur"), "Jaune");
    EXPECT_EQ(prets->asString("Fournisseur"), "Sports Ouest");
    // loanNamesAnItem compares the naming fields, so changing Marque breaks the match.
    EXPECT_TRUE(loanNamesAnItem(session(), *prets));
    prets->setValue("Marque", "Autre");
    EXPECT_FALSE(loanNamesAnItem(session(), *prets));
    prets->cancel();
}

TEST_F(EquipmentRules, KeysFollowTheirPremisesAndTheTotalIsCorrectedOnlyUpwards)
{
    data::OpenedTable locaux(fx.md().table(Locaux));
    locaux->append();
    locaux->setValue("Local", "Gymnase");
    locaux->setValue("Nombre totale de cles", 2);
    locaux->post();
    const auto handOver = [&](const QString &local, const QString &numero, int nombre) {
        data::Record key(session().definition(Cles));
        key.setValue("Local", local);
        key.setValue("Numero cle", numero);
        key.setValue("Detenteur", "Martin Paul");
        key.setValue("Nombre", nombre);
        data::saveRecord(session(), key);
    };
    handOver("Gymnase", "G1", 1);
    // The premises declares 2 keys; one key handed over needs no correction. With G2 the Gymnase
    // holds 1 + 2 = 3, so the total becomes 3; the Club house key is not counted.
    EXPECT_EQ(keyTotalCorrection(session(), *locaux), std::nullopt);
    handOver("Gymnase", "G2", 2);
    handOver("Club house", "C1", 5);
    EXPECT_EQ(keysHandedOver(session(), "Gymnase"), 3);
    EXPECT_EQ(keyTotalCorrection(session(), *locaux), std::optional<int>(3));

    // carryKeys returns the key records moved, 2, which carry 3 keys to Salle Coubertin.
    EXPECT_EQ(carryKeys(session(), "Gymnase", "Salle Coubertin"), 2);
    EXPECT_EQ(keysHandedOver(session(), "Salle Coubertin"), 3);
    EXPECT_EQ(keysHandedOver(session(), "Gymnase"), 0);

    locaux->edit();
    locaux->setValue("Local", "Salle Coubertin");
    locaux->post();
    // deletePremises removes the premises, now named Salle Coubertin, with its two key records,
    // leaving only C1.
    deletePremises(session(), *locaux);
    EXPECT_TRUE(locaux->isEmpty());
    EXPECT_EQ(data::Query(session(), Cles).count(), 1) << "the other premises keeps its keys";
}

TEST_F(EquipmentRules, TheRegisterAndTheSuppliersRefuseASecondRecordOfTheSameName)
{
    addItem("Volants RSL", "", 20);
    // The register key ignores Couleur but includes Taille, so size 76 is accepted; suppliers are
    // refused on Nom alone.
    EXPECT_THROW(addItem("Volants RSL", "", 4, "Jaune"), data::KeyViolation)
        << "the colour does not name an item";
    addItem("Volants RSL", "76", 4);
    data::Record s(session().definition(Fournisseurs));
    s.setValue("Nom", "Sports Ouest");
    data::saveRecord(session(), s);
    data::Record again(session().definition(Fournisseurs));
    again.setValue("Nom", "Sports Ouest");
    EXPECT_THROW(data::saveRecord(session(), again), data::KeyViolation);
}

// A club whose register held two records of one name before the register
// had a key keeps both, told apart by their designation.
TEST(EquipmentUpgrade, RecordsSharingTheNewKeysAreKeptAndToldApart)
{
    QTemporaryDir dir;
    {
        // Builds an old folder: Materiels and Fournisseurs recreated without a key, duplicates
        // inserted with their _ordre, version set to 5; this OpenedData goes out of scope before
        // the reopening.
        data::OpenedData d = data::openDataFolder(dir.path());
        for (const char *table : {"Materiels", "Fournisseurs"}) {
            data::TableDef old = d.session->definition(QString::fromLatin1(table));
            old.key.clear();
            d.session->createTable(old);
        }
        d.session->exec(
            "INSERT INTO \"Materiels\"(\"Nom\", \"Taille\", \"Stock actuel\", \"_ordre\") VALUES "
            "('Filet', 'L', 1, 1), ('Filet', 'L', 2, 2), ('Filet', 'L', 3, 3), ('Filet', 'M', 4, 4)");
        d.session->exec("INSERT INTO \"Fournisseurs\"(\"Nom\", \"_ordre\") VALUES ('Sports Ouest', 1), "
                        "('Sports Ouest', 2)");
        d.session->setSchemaVersion(5);
    }
    // Reopening upgrades to CurrentSchemaVersion; records sharing a key get a numbered suffix in
    // _ordre order, the first keeping its name, so the three Filet L become Filet, Filet (2),
    // Filet (3) while Filet M stays, and the key is then enforced.
    data::OpenedData again = data::openDataFolder(dir.path());
    data::Session &s = *again.session;
    EXPECT_EQ(s.schemaVersion(), data::CurrentSchemaVersion);
    QStringList items;
    for (const data::Record &r : data::Query(s, Materiels).records())
        items.append(r.asString("Nom") + '/' + r.asString("Taille") + '/' + r.asString("Stock actuel"));
    EXPECT_EQ(items, QStringList({"Filet/L/1", "Filet (2)/L/2", "Filet (3)/L/3", "Filet/M/4"}));
    EXPECT_EQ(data::Query(s, Fournisseurs).where("Nom", "Sports Ouest (2)").count(), 1);
    EXPECT_EQ(s.definition(Materiels).key, itemFields());
    data::Record twice(s.definition(Fournisseurs));
    twice.setValue("Nom", "Sports Ouest");
    EXPECT_THROW(data::saveRecord(s, twice), data::KeyViolation);
}

} // namespace
