/*
 * Tests the import of federation licence files into the "Joueurs" table. Each case builds a file
 * from a fixed header and a few lines, parses it with readLicenceFile, then runs importLicencies,
 * which adds, replaces, skips or refuses each licensee; planImport must predict the same counts.
 * The fixture loads the settings and categories for the season year 2026, prices every slot, and
 * always imports with 1 October 2025 as the entry date. The cases cover field formatting, missing
 * birth dates, re-imports, refused replacements, bad lines, duplicates within one file and
 * randomly mutated files.
 */
#include "members/federation/LicenceImport.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Table.h"
#include "tests/support/FreshData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

using namespace corvane;
using namespace corvane::members::federation;

namespace {

// The header that read() puts before each test's lines. It has thirteen columns and ends with
// "inconnue". read() expects the parse to succeed, so an extra unknown column does not make the
// file unreadable.
const QByteArray Header =
    "club;nom;prenom;sexe;dateNaissance;adresseCourrier-adresse;adresseCourrier-codePostal;"
    "adresseCourrier-ville;telPersonnel;nationalite;typeSurclass;licence;inconnue\r\n";

// A season ending in 2026 whose slot k costs 10 × k €.
class LicenceImportTest : public ::testing::Test {
protected:
    // The year is set after chargeParametres, so the loaded value does not overwrite it, and
    // before chargeCategories, which then loads categories for that season.
    void SetUp() override
    {
        data::chargeParametres(fx.md(), p);
        p.anneeSaison = 2026;
        data::chargeCategories(fx.md(), p);
        // Slot k costs 10 × k €, for example 70 € for slot 7, so whatever category a licensee
        // falls in, his fee is positive.
        for (int slot = 1; slot <= 30; ++slot)
            p.prix[slot] = data::Money::fromDouble(10.0 * slot);
    }

    // Uses EXPECT rather than ASSERT, so a failed parse is reported but the test still goes on
    // with whatever list was read.
    QList<Licencie> read(const QByteArray &lines)
    {
        const LicenceFile f = readLicenceFile(Header + lines);
        EXPECT_TRUE(f.ok());
        return f.licencies;
    }

    // The fixed date 1 October 2025 becomes the member's entry date. The next test shows it is
    // also used as the birth date when the file gives none.
    ImportResult import(const QList<Licencie> &list, bool remplacer = false)
    {
        return importLicencies(fx.md(), list, remplacer, p, QDate(2025, 10, 1));
    }

    int members() { return int(data::Query(fx.session(), QStringLiteral("Joueurs")).count()); }

    test::FreshData fx;
    data::Parametres p;
};

// Traced from the line: postal code 1000 becomes "01 000"; phone 123456789 becomes
// "01-23-45-67-89"; "F" becomes Femme; "Belgique" becomes Etrangère; "1S" becomes Simple; the
// payer name is the family name plus the first name cut to seven letters and a dot.
TEST_F(LicenceImportTest, ALicenseeBecomesAMemberWhoOwesHisFee)
{
    const ImportResult r = import(
        read("X;DUPONT;Maximilien;F;03-05-1990;1 rue Haute;1000;Bourg;123456789;Belgique;1S;06123456;z\r\n"));
    EXPECT_EQ(r.counts.ajouts, 1);
    EXPECT_TRUE(r.refus.isEmpty());
    data::OpenedTable j(fx.md().table(QStringLiteral("Joueurs")));
    ASSERT_TRUE(
        j->locate(QStringLiteral("Nom;Prenom"), {QStringLiteral("DUPONT"), QStringLiteral("Maximilien")}));
    const struct {
        const char *field;
        const char *value;
    } expected[] = {{"Code postal", "01 000"},
                    {"Tel", "01-23-45-67-89"},
                    {"Port", ""},
                    {"Sexe", "Femme"},
                    {"Nationalite", "Etrangère"},
                    {"Surclassement", "Simple"},
                    {"Nom du payeur", "DUPONT Maximil."},
                    {"Num license", "06123456"},
                    {"Situation", "ACTIF"},
                    {"Type activite", "COMPETITION"},
                    {"Equipe", "xxxxxxxx"},
                    {"Classement S", "NC"},
                    {"Pied", "Indifférent"},
                    {"Dispo", "Disponible"},
                    {"Commentaires", "Récupéré depuis fichier Poona"}};
    for (const auto &e : expected)
        EXPECT_EQ(j->asString(QString::fromUtf8(e.field)), QString::fromUtf8(e.value)) << e.field;
    // "03-05-1990" is read as day-month-year, giving 3 May rather than 5 March.
    EXPECT_EQ(j->asDate(QStringLiteral("Date de naissance")), QDate(1990, 5, 3));
    EXPECT_EQ(j->asDate(QStringLiteral("Date entree")), QDate(2025, 10, 1));
    EXPECT_GT(j->asMoney(QStringLiteral("Cotisation")), data::Money());
    // A new member owes his whole fee: the remaining amount equals the fee, and nothing is marked
    // paid.
    EXPECT_EQ(j->asMoney(QStringLiteral("Restant du")), j->asMoney(QStringLiteral("Cotisation")));
    EXPECT_FALSE(j->asBool(QStringLiteral("Paye")));
    EXPECT_FALSE(j->asBool(QStringLiteral("Jeune"))); // an adult
    EXPECT_FALSE(j->asBool(QStringLiteral("Autorisation parentale")));
    EXPECT_FALSE(j->asString(QStringLiteral("Categorie")).isEmpty());
}

// With the birth date empty, the import date is stored instead. Such a member counts as young, and
// postal code 75001 is shown as "75 001".
TEST_F(LicenceImportTest, NoBirthDateGivesTodayAndTheYoungestCategory)
{
    import(read("X;PETIT;Lou;H;;2 rue Basse;75001;Paris;;;;;\r\n"));
    data::OpenedTable j(fx.md().table(QStringLiteral("Joueurs")));
    ASSERT_TRUE(j->locate(QStringLiteral("Nom;Prenom"), {QStringLiteral("PETIT"), QStringLiteral("Lou")}));
    EXPECT_EQ(j->asDate(QStringLiteral("Date de naissance")), QDate(2025, 10, 1));
    EXPECT_TRUE(j->asBool(QStringLiteral("Jeune")));
    EXPECT_EQ(j->asString(QStringLiteral("Code postal")), QStringLiteral("75 001"));
}

// Without replacing, a licensee already in the table is counted under dejaPresents. This holds for
// the plan and for the real import alike, and the table keeps two rows.
TEST_F(LicenceImportTest, ASecondImportWithoutReplacingAddsNothing)
{
    const QList<Licencie> list = read("X;MARTIN;Paul;H;01/02/1980;3 rue;69001;Lyon;;;;;\r\n"
                                      "X;ROUX;Ana;F;01/02/1981;4 rue;69001;Lyon;;;;;\r\n");
    EXPECT_EQ(import(list).recuperes(), 2);
    const ImportCounts plan = planImport(fx.md(), list, false);
    EXPECT_EQ(plan.ajouts, 0);
    EXPECT_EQ(plan.dejaPresents, 2);
    const ImportResult again = import(list);
    EXPECT_EQ(again.recuperes(), 0);
    EXPECT_EQ(again.counts.dejaPresents, 2);
    EXPECT_EQ(members(), 2);
}

// In replace mode, MARTIN (a paid instalment) and ROUX (an "Avoir") are refused. Only BLANC is
// replaced, so the row count stays at 3.
TEST_F(LicenceImportTest, ReplacingKeepsMembersWhoHaveMoneyWithTheClub)
{
    fx.addPlayer(QStringLiteral("MARTIN"), QStringLiteral("Paul"),
                 {{"Paye acc1", true}, {"Tel", "09-99-99-99-99"}});
    fx.addPlayer(QStringLiteral("ROUX"), QStringLiteral("Ana"), {{"Avoir", true}});
    fx.addPlayer(QStringLiteral("BLANC"), QStringLiteral("Eva"), {{"Tel", "09-99-99-99-99"}});
    const QList<Licencie> list = read("X;MARTIN;Paul;H;01/02/1980;3 rue;69001;Lyon;0102030405;;;;\r\n"
                                      "X;ROUX;Ana;F;01/02/1981;4 rue;69001;Lyon;0102030405;;;;\r\n"
                                      "X;BLANC;Eva;F;01/02/1982;5 rue;69001;Lyon;0102030405;;;;\r\n");
    const ImportCounts plan = planImport(fx.md(), list, true);
    EXPECT_EQ(plan.remplacements, 1);
    EXPECT_EQ(plan.refus, 2);
    const ImportResult r = import(list, true);
    EXPECT_EQ(r.counts.remplacements, 1);
    ASSERT_EQ(r.refus.size(), 2);
    EXPECT_EQ(r.refus.at(0).line, 2);
    EXPECT_TRUE(r.refus.at(0).raison.contains(QStringLiteral("déjà réglé")));
    EXPECT_TRUE(r.refus.at(1).raison.contains(QStringLiteral("avoir")));
    EXPECT_EQ(members(), 3);
    data::OpenedTable j(fx.md().table(QStringLiteral("Joueurs")));
    ASSERT_TRUE(j->locate(QStringLiteral("Nom;Prenom"), {QStringLiteral("MARTIN"), QStringLiteral("Paul")}));
    // A refused replacement leaves the stored row untouched: MARTIN keeps his old phone, while
    // BLANC takes the file's number, formatted.
    EXPECT_EQ(j->asString(QStringLiteral("Tel")), QStringLiteral("09-99-99-99-99"));
    ASSERT_TRUE(j->locate(QStringLiteral("Nom;Prenom"), {QStringLiteral("BLANC"), QStringLiteral("Eva")}));
    EXPECT_EQ(j->asString(QStringLiteral("Tel")), QStringLiteral("01-02-03-04-05"));
}

// Of the five lines, only C is sound. The impossible date, the empty address, the quoted first
// name and the short row are each refused with their own reason, and the import carries on past
// them.
TEST_F(LicenceImportTest, RefusedLinesLeaveNothingAndTheImportGoesOn)
{
    const ImportResult r = import(read("X;A;Un;H;31/02/1980;1 rue;69001;Lyon;;;;;\r\n" // impossible date
                                       "X;B;Deux;H;01/02/1980;;69001;Lyon;;;;;\r\n"    // no address
                                       "X;C;Trois;H;01/02/1980;1 rue;69001;Lyon;;;;;\r\n"
                                       "X;D;\"Quatre\";H;01/02/1980;1 rue;69001;Lyon;;;;;\r\n"
                                       "X;E;Cinq\r\n")); // cut short
    EXPECT_EQ(r.counts.ajouts, 1);
    ASSERT_EQ(r.refus.size(), 4);
    EXPECT_EQ(r.refus.at(0).raison, QStringLiteral("date de naissance illisible : « 31/02/1980 »"));
    EXPECT_EQ(r.refus.at(1).raison, QStringLiteral("adresse manquante"));
    EXPECT_EQ(r.refus.at(2).raison, QStringLiteral("guillemet dans une valeur"));
    EXPECT_EQ(r.refus.at(3).line, 6);
    EXPECT_EQ(members(), 1);
    const QString text = resultText(r);
    EXPECT_TRUE(text.contains(QStringLiteral("1 joueur a été récupéré à partir du Module Club.")));
    EXPECT_TRUE(text.contains(QStringLiteral("4 lignes refusées :")));
    // In the summary, each refused line shows its number and then the family name and first name
    // as read, for example "Ligne 2 (A Un)".
    EXPECT_TRUE(text.contains(QStringLiteral("Ligne 2 (A Un) : date de naissance illisible")));
}

// The first copy is added. The second then finds that member and is counted as already present,
// not added twice.
TEST_F(LicenceImportTest, TheSameLicenseeTwiceInOneFileIsAddedOnce)
{
    const ImportResult r = import(read("X;MARTIN;Paul;H;01/02/1980;3 rue;69001;Lyon;;;;;\r\n"
                                       "X;MARTIN;Paul;H;01/02/1980;3 rue;69001;Lyon;;;;;\r\n"));
    EXPECT_EQ(r.counts.ajouts, 1);
    EXPECT_EQ(r.counts.dejaPresents, 1);
    EXPECT_EQ(members(), 1);
}

// A fixed seed of 7 keeps the 30 rounds repeatable. Each round makes six edits, either overwriting
// a byte with a random one or inserting a semicolon, a quote or a carriage return.
TEST_F(LicenceImportTest, MutatedFilesImportWithoutFaultAndOnlySoundLines)
{
    QFile f(QStringLiteral(CORVANE_SOURCE_DIR "/tests/members/federation/data/licencies-utf8bom.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        QByteArray bytes = original;
        for (int e = 0; e < 6; ++e) {
            const qsizetype at = qsizetype(random() % bytes.size());
            if (random() % 2)
                bytes[at] = char(random() % 256);
            else
                bytes.insert(at, ";\"\r"[random() % 3]);
        }
        const LicenceFile read = readLicenceFile(bytes);
        // A file that can no longer be read is skipped; only readable files are imported.
        if (!read.ok())
            continue;
        const int before = members();
        // Odd rounds import in replace mode, so both modes meet the damaged data.
        const ImportResult r = import(read.licencies, round % 2 == 1);
        // Replacements reuse existing rows, so the table grows by exactly the number of additions.
        EXPECT_EQ(members(), before + r.counts.ajouts);
        // Every licensee read ends up in exactly one of the four counts.
        EXPECT_EQ(r.counts.ajouts + r.counts.remplacements + r.counts.dejaPresents + r.counts.refus,
                  read.licencies.size());
    }
}

} // namespace
