// The competition rules without a window: the team rename and deletion, the
// club import, a convocation's halls and officials, the line-up and its
// workbook.
#include "competition/ClubImport.h"
#include "competition/Convocations.h"
#include "competition/LineUp.h"
#include "competition/LineUpWorkbook.h"
#include "competition/Names.h"
#include "competition/Teams.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "outputs/workbook/Workbook.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTime>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::competition;

namespace {

// The helpers write records straight through data::saveRecord into the session; fx is a fresh data
// set for each test.
class CompetitionRules : public ::testing::Test {
protected:
    data::Session &session() { return fx.session(); }

    void addTeam(const QString &nom)
    {
        data::Record r(session().definition(Equipes));
        r.setValue("Nom", nom);
        data::saveRecord(session(), r);
    }
    // Every convocation made here is for Minimes at 15:00; the opponent is empty unless given.
    void addConvocation(const QString &equipe, const QDate &date, const QString &adversaire = {})
    {
        data::Record r(session().definition(ConvocationsTable));
        r.setValue("Equipe", equipe);
        r.setValue("Date du match", date);
        r.setValue("Heure du match", QTime(15, 0));
        r.setValue("Categorie", "Minimes");
        r.setValue("Adversaire", adversaire);
        data::saveRecord(session(), r);
    }
    void addClub(const QString &nom, const QString &terrain)
    {
        data::Record r(session().definition(Clubs));
        r.setValue("Nom", nom);
        r.setValue("TerrainNom", terrain);
        r.setValue("TerrainAdr1", "1 rue du Stade");
        r.setValue("TerrainCP", "35700");
        r.setValue("TerrainVille", "Rennes");
        r.setValue("TerrainTel", "02-99-00-00-01");
        data::saveRecord(session(), r);
    }
    // Counts the rows of any table whose Equipe equals the given team.
    int countTeam(const QString &table, const QString &equipe)
    {
        return data::Query(session(), table).where("Equipe", equipe).count();
    }

    test::FreshData fx;
};

TEST_F(CompetitionRules, ARenamedTeamCarriesItsMembersAndConvocationsOrNothingWhenRefused)
{
    addTeam("A");
    addTeam("C");
    fx.addPlayer("Martin", "Paul", {{"Equipe", "A"}});
    fx.addPlayer("Durand", "Luc", {{"Equipe", "A"}});
    addConvocation("A", QDate(2026, 10, 5));

    data::OpenedTable equipes(fx.md().table(Equipes));
    ASSERT_TRUE(equipes->locate("Nom", {"A"}));
    // Edits the current team, keeps its old name, and attaches a BeforePost hook that moves rows
    // from the old name. The hook is removed after the post, and also when the post throws, so it
    // cannot fire on a later post.
    const auto rename = [&](const QString &to) {
        equipes->edit();
        const QString before = equipes->asString("Nom");
        equipes->setValue("Nom", to);
        const int hook = equipes->addHook(data::Table::Event::BeforePost,
                                          [&](data::Table &t) { renameTeamForPost(session(), t, before); });
        try {
            equipes->post();
        } catch (...) {
            equipes->removeHook(hook);
            throw;
        }
        equipes->removeHook(hook);
    };

    // "C" is taken: the post is refused before anything moves, so two teams never merge.
    EXPECT_THROW(rename("C"), data::KeyViolation);
    // After the refused post, both members and the convocation still belong to A.
    EXPECT_EQ(countTeam(Joueurs, "A"), 2);
    EXPECT_EQ(countTeam(ConvocationsTable, "A"), 1);
    // The failed post leaves the record in edit, so it is cancelled before the next rename.
    equipes->cancel();

    // Renaming to B moves both members and the convocation, and nothing stays under A.
    rename("B");
    EXPECT_EQ(countTeam(Joueurs, "B"), 2);
    EXPECT_EQ(countTeam(ConvocationsTable, "B"), 1);
    EXPECT_EQ(countTeam(Joueurs, "A") + countTeam(ConvocationsTable, "A"), 0);
    // B now has members, so it is in use; C has none, so it is not.
    EXPECT_TRUE(teamInUse(session(), "B"));
    EXPECT_FALSE(teamInUse(session(), "C"));

    // A new team named like nobody's team moves nothing.
    equipes->append();
    equipes->setValue("Nom", "D");
    // The row is being appended, so even with "B", which has two members, as the old name, no rows
    // move and 0 is returned.
    EXPECT_EQ(renameTeamForPost(session(), *equipes, "B"), 0);
    equipes->cancel();
}

TEST_F(CompetitionRules, TheClubImportAddsOrUpdatesTrimmedClubsAndCountsOnlyThose)
{
    QFile list(QDir(fx.dir()).filePath("ClubsTotale.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A semicolon list with a header row. It has an unknown column, Inconnu, and a club name
    // padded with blanks, so the import must trim and skip.
    list.write("Affiliation;Ligue;District;Nom;Ville;Telephone;Couleur;Ligne1;TerrainAdr1;Inconnu\n"
               "035001;Bretagne;Ille-et-Vilaine; Volants de Rennes ;Rennes;02-99-11-11-11;VR;1 rue A;Salle "
               "Colette;x\n"
               "035002;Bretagne;Ille-et-Vilaine;Bad Vitré;Vitré;;BV;;;\n"
               "022001;Bretagne;Côtes-d'Armor;Bad Lannion;Lannion;;BL;;;\n");
    list.close();
    // A missing file is reported through a non-empty error, not an exception.
    EXPECT_FALSE(loadFederationList(session(), QDir(fx.dir()).filePath("absent.txt")).error.isEmpty());
    const ListLoad load = loadFederationList(session(), list.fileName());
    ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    // All three data lines are loaded, whatever their district.
    EXPECT_EQ(load.clubs, 3);
    EXPECT_TRUE(importDistricts(session()).contains("Ille-et-Vilaine"))
        << "offered though not in the reference list";

    // Only the two Ille-et-Vilaine clubs are listed; Bad Lannion is in Côtes-d'Armor. With true,
    // the list is ordered by name and each line puts the name first.
    std::vector<data::Record> clubs = federationClubs(session(), "Ille-et-Vilaine", true);
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(importLine(clubs.at(0), true), "Bad Vitré 035002") << "sorted by name";
    // With false, the first club is 035001, and the line puts its number before its name.
    EXPECT_EQ(importLine(federationClubs(session(), "Ille-et-Vilaine", false).at(0), false),
              "035001 Volants de Rennes");
    // Rennes comes second by name. The file's Couleur column lands in "Sigle du club", TerrainAdr1
    // in TerrainNom, and Telephone in ClubTel.
    const data::Record &rennes = clubs.at(1);
    EXPECT_EQ(rennes.asString("Sigle du club"), "VR");
    EXPECT_EQ(rennes.asString("TerrainNom"), "Salle Colette");
    EXPECT_EQ(rennes.asString("ClubTel"), "02-99-11-11-11");

    // Both clubs are new, so two are added, and the done text uses the plural.
    ImportCount first = importClubs(session(), clubs);
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(importDoneText(first), "2 clubs ont été ajoutés dans le logiciel");
    // Imported again with blanks around its name, the existing club is found with the
    // trimmed values and updated.
    clubs.at(1).setValue("Nom", "  Volants de Rennes ");
    clubs.at(1).setValue("President", "M. Le Goff");
    // The existing club is updated, not added again.
    const ImportCount again = importClubs(session(), {clubs.at(1)});
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.updated, 1);
    // The done text reads 1, with singular wording, although nothing was added, so its number is
    // not the added count alone.
    EXPECT_EQ(importDoneText(again), "1 club a été ajouté dans le logiciel");
    // Matching on the trimmed name leaves two clubs, with no duplicate.
    EXPECT_EQ(data::Query(session(), Clubs).count(), 2);
    const auto stored = data::Query(session(), Clubs).where("Nom", "Volants de Rennes").first();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->asString("President"), "M. Le Goff");
}

TEST_F(CompetitionRules, AConvocationTakesTheHomeHallOrTheOpponentsOnlyForAnAwayMatch)
{
    addClub("Bad Vitré", "Salle du Parc");
    data::Parametres p;
    p.stade = "Gymnase Colette";
    p.adresse1 = "2 rue des Sports";
    p.codePostal = "35000";
    p.ville = "Rennes";
    p.tel = "02-99-22-22-22";
    data::OpenedTable convocs(fx.md().table(Convocs));
    convocs->append();
    convocs->setValue("Adversaire", "Bad Vitré");
    // For a new, away convocation, choosing a known opponent copies that club's hall: Stade from
    // TerrainNom and "Code postal" from TerrainCP.
    EXPECT_TRUE(opponentChanged(session(), *convocs));
    EXPECT_EQ(convocs->asString("Stade"), "Salle du Parc");
    EXPECT_EQ(convocs->asString("Code postal"), "35700");

    convocs->setValue("A domicile", true);
    // At home, the hall and its phone come from the Parametres passed in.
    EXPECT_TRUE(homeOrAwayChanged(session(), *convocs, p));
    EXPECT_EQ(convocs->asString("Stade"), "Gymnase Colette");
    EXPECT_EQ(convocs->asString("Tel stade"), "02-99-22-22-22");
    EXPECT_FALSE(opponentChanged(session(), *convocs)) << "a home match keeps the club's hall";
    EXPECT_EQ(convocs->asString("Stade"), "Gymnase Colette");

    // Back to away with an unknown opponent: the function returns false and the home hall stays.
    convocs->setValue("A domicile", false);
    convocs->setValue("Adversaire", "Inconnus");
    EXPECT_FALSE(homeOrAwayChanged(session(), *convocs, p)) << "no such club: the hall stays";
    EXPECT_EQ(convocs->asString("Stade"), "Gymnase Colette");
    // Cancel drops the appended convocation, so no record is left behind.
    convocs->cancel();
}

TEST_F(CompetitionRules, AnOfficialBringsHisPhonesAndTheCoachesLicence)
{
    fx.addPlayer("Martin", "Paul",
                 {{"Educateur", true},
                  {"Num licence educateur", "E123"},
                  {"Num license", "0612"},
                  {"Tel", "02-99-00-00-00"}});
    fx.addPlayer("Durand", "Luc",
                 {{"Titre", "Président"}, {"Num license", "0613"}, {"Port", "06-00-00-00-00"}});
    fx.addPlayer("Petit", "Jean");
    const QStringList officials = officialChoices(session());
    // The choices start with an empty entry, then the members who are a coach or hold a Titre, as
    // "Nom Prénom"; Petit is neither and is left out.
    EXPECT_EQ(officials, (QStringList{QString(), "Martin Paul", "Durand Luc"}));

    data::OpenedTable convocs(fx.md().table(Convocs));
    convocs->append();
    convocs->setValue("Responsable 1", "Martin Paul");
    // A coach's licence comes from "Num licence educateur" rather than "Num license"; his phone
    // goes to "Tel R1".
    EXPECT_TRUE(officialChanged(session(), *convocs, "Responsable 1"));
    EXPECT_EQ(convocs->asString("LicenceR1"), "E123") << "a coach: his coach's licence";
    EXPECT_EQ(convocs->asString("Tel R1"), "02-99-00-00-00");
    convocs->setValue("Delegue", "Durand Luc");
    // A delegate who is not a coach gets his member licence, 0613.
    EXPECT_TRUE(officialChanged(session(), *convocs, "Delegue"));
    EXPECT_EQ(convocs->asString("LicenceD"), "0613");
    convocs->setValue("Arbitre", "Quelqu'un");
    // A name that matches no member changes nothing and returns false.
    EXPECT_FALSE(officialChanged(session(), *convocs, "Arbitre"));
    convocs->cancel();

    // The two phones are joined with "  /  "; an empty first phone leaves only the second.
    EXPECT_EQ(phones("01", "06"), "01  /  06");
    EXPECT_EQ(phones("", "06"), "06");
    // The category choices start with an empty entry.
    EXPECT_EQ(categoryChoices(session()).at(0), QString());
    EXPECT_TRUE(categoryChoices(session()).contains("Loisirs"));
}

// Three U15 Minimes (Petit suspended), one U13 Benjamins and one U17 Minimes, with one U15
// convocation. The opened Convocs table is kept on its first record for table() and released in
// TearDown.
class LineUpRules : public CompetitionRules {
protected:
    void SetUp() override
    {
        fx.addPlayer("Martin", "Paul",
                     {{"Equipe", "U15"}, {"Categorie", "Minimes"}, {"Num license", "0612"}});
        fx.addPlayer("Durand", "Luc", {{"Equipe", "U15"}, {"Categorie", "Minimes"}, {"Num license", "0613"}});
        fx.addPlayer("Petit", "Jean", {{"Equipe", "U15"}, {"Categorie", "Minimes"}, {"Suspension", true}});
        fx.addPlayer("Leroy", "Marc",
                     {{"Equipe", "U13"}, {"Categorie", "Benjamins"}, {"Num license", "0614"}});
        fx.addPlayer("Roux", "Eric", {{"Equipe", "U17"}, {"Categorie", "Minimes"}});
        addConvocation("U15", QDate(2024, 10, 5), "Bad Vitré");
        convocs = std::make_unique<data::OpenedTable>(fx.md().table(Convocs));
        (*convocs)->first();
    }
    void TearDown() override { convocs.reset(); }
    data::Table &table() { return **convocs; }
    std::unique_ptr<data::OpenedTable> convocs;
};

TEST_F(LineUpRules, TheFillingsListTheTeamTheCategoryAndTheOneBelowNeverTheSuspended)
{
    LineUp l(session(), table());
    // The team filling lists the two U15 members who are not suspended, and Benjamins is the
    // category below Minimes.
    l.open("U15", "Minimes");
    EXPECT_EQ(l.categoryBelow(), "Benjamins");
    EXPECT_EQ(l.rows().size(), 2u);
    EXPECT_EQ(l.listText(), "Seuls les joueurs de l'équipe U15 apparaissent dans cette liste");
    // Category filling takes Minimes from every team: Martin, Durand and Roux make 3, and the
    // suspended Petit is left out.
    l.fill(LineUp::Filling::Category);
    EXPECT_EQ(l.rows().size(), 3u) << "Roux of another team, not the suspended Petit";
    // Adding the category below brings in Leroy of Benjamins, making 4.
    l.fill(LineUp::Filling::CategoryAndBelow);
    EXPECT_EQ(l.rows().size(), 4u);
    EXPECT_EQ(l.listText(),
              "Seuls les joueurs des catégories Benjamins et Minimes apparaissent dans cette liste");
    // Minibad has no category before it, and neither does an unknown name.
    EXPECT_EQ(categoryBefore(session(), "Minibad"), QString()) << "the first of its table";
    EXPECT_EQ(categoryBefore(session(), "Inconnue"), QString());
}

TEST_F(LineUpRules, ADropPlacesReplacesAndStoresPresenceAndLicence)
{
    LineUp l(session(), table());
    l.open("U15", "Minimes");
    // Presence is toggled before the drop, so placing Martin at position 1 writes his name to J1,
    // his licence to L1 and true to Pres1.
    l.togglePresence(0);
    ASSERT_TRUE(l.place(0, 1));
    EXPECT_FALSE(l.place(0, 2)) << "a called member cannot be placed twice";
    EXPECT_TRUE(l.rows().at(0).convoked);
    EXPECT_EQ(table().asString("J1"), "Martin Paul");
    EXPECT_EQ(table().asString("L1"), "0612");
    EXPECT_TRUE(table().asBool("Pres1"));

    // Durand replaces Martin, who is free again; the position's licence is Durand's.
    ASSERT_TRUE(l.place(1, 1));
    // Durand's drop on position 1 frees Martin. Pres1 now follows Durand, who is not marked
    // present yet.
    EXPECT_FALSE(l.rows().at(0).convoked);
    EXPECT_TRUE(l.canPlace(0));
    EXPECT_EQ(table().asString("L1"), "0613");
    EXPECT_FALSE(table().asBool("Pres1"));

    // Presence marked after the drop is stored by the next store, for called members only.
    l.togglePresence(1);
    // Martin is no longer called, so his toggle is not stored; store writes Pres1 true for Durand
    // alone.
    l.togglePresence(0);
    l.store();
    EXPECT_TRUE(table().asBool("Pres1"));
    EXPECT_EQ(l.convokedNames(), QStringList{"Durand Luc"});

    // Reopened, the line-up reads back; emptied, the position frees the member.
    LineUp again(session(), table());
    // A second LineUp reads Durand back as called and present. The first remove clears J1 and L1;
    // the second finds nothing and returns false.
    again.open("U15", "Minimes");
    EXPECT_TRUE(again.rows().at(1).convoked);
    EXPECT_TRUE(again.rows().at(1).present);
    EXPECT_TRUE(again.remove(1));
    EXPECT_FALSE(again.remove(1));
    EXPECT_EQ(table().asString("J1"), QString());
    EXPECT_EQ(table().asString("L1"), QString());
    EXPECT_FALSE(again.rows().at(1).convoked);
}

TEST_F(LineUpRules, TheWorkbookLaysTheListThePositionsAndTheOfficials)
{
    LineUp l(session(), table());
    l.open("U15", "Minimes");
    // Martin takes position 1 and Durand position 14.
    l.place(0, 1);
    l.place(1, 14);
    // The file name is the team and the date as day-month-year. A slash becomes an underscore, and
    // with no date only the dashes remain.
    EXPECT_EQ(lineUpFileBase("U15", QDate(2024, 10, 5)), "U15-05-10-2024");
    EXPECT_EQ(lineUpFileBase("U15/A", {}), "U15_A---");

    core::workbook::Workbook book;
    core::workbook::Sheet &s = book.addSheet("Composition");
    layLineUpSheet(s, table(), l);
    const QString path = QDir(fx.dir()).filePath("Composition.xlsx");
    // The sheet is saved and read back from the xlsx file to check cells, merges and orientation.
    ASSERT_TRUE(book.save(path).ok());
    const test::XlsxBook read = test::readXlsx(path);
    const test::XlsxSheet &x = read.sheet("Composition");
    // The list's headings are on row 3, and its first member is on row 4, marked X as called.
    EXPECT_EQ(x.text("A3"), "Convoc");
    EXPECT_EQ(x.text("B3"), "Présent");
    EXPECT_EQ(x.text("C3"), "Nom");
    EXPECT_EQ(x.text("D3"), "Licence");
    EXPECT_EQ(x.text("A4"), "X");
    EXPECT_EQ(x.text("C4"), "Martin Paul");
    EXPECT_EQ(x.text("D4"), "0612") << "a licence keeps its leading zero";
    // Position 1 is a number in I4, merged over I4:I5, with the name in J4 and the licence in J5.
    EXPECT_TRUE(x.cell("I4").isNumber());
    EXPECT_EQ(x.cell("I4").number, 1);
    EXPECT_EQ(x.text("J4"), "Martin Paul");
    EXPECT_EQ(x.text("J5"), "0612");
    EXPECT_EQ(x.text("G30"), "Durand Luc");
    EXPECT_EQ(x.text("F34"), "Arbitre");
    EXPECT_EQ(x.text("L34"), "Délégué");
    EXPECT_EQ(x.text("F39"), "Dirigeants");
    EXPECT_EQ(x.text("A39"), "RDV:");
    EXPECT_EQ(x.text("B1"), "U15");
    EXPECT_TRUE(x.merges.contains("I4:I5"));
    EXPECT_FALSE(x.cell("I5").hasValue) << "a merged number is written once";
    EXPECT_EQ(x.orientation, "landscape");
    // The meeting block begins five rows below the row given: 34 gives 39, and 40 gives 45.
    EXPECT_EQ(meetingRow(34), 39);
    EXPECT_EQ(meetingRow(40), 45) << "a longer list pushes the meeting block below it";
}

} // namespace
