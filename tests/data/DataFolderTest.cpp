/*
 * Tests for opening a club's data folder, from creating it to refusing it to bringing older data
 * up to date. NewDataFolder creates one folder per suite, because loading the postal-code list is
 * slow; its read-only tests check the stored tables, their keys, their seed content and the data
 * module's components. Each DataFolders test makes its own temporary folder. Some expect a
 * StoreError of a given kind (not a data folder, damaged, uncreatable, newer version), and
 * fileHash checks that the file's bytes stay the same. Others write a table in an older shape at
 * an older schema version, then reopen the folder and check that the upgrade adds what is missing
 * and keeps the records.
 */
#include "data/DataFolder.h"
#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/Schema.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/tables/TableDefs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane::data;

namespace {

// SHA-256 of the whole file; a file that cannot be opened gives an empty array, so two unreadable
// files compare equal.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList storedColumns(Session &s, const QString &table)
{
    QStringList cols;
    Statement st(s, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    while (st.step())
        cols << st.columnText(1);
    cols.removeAll(QStringLiteral("_ordre"));
    return cols;
}

// Shared by the tests that only read: creating a folder loads the national
// postal-code list, which is worth doing once.
class NewDataFolder : public ::testing::Test {
protected:
    // Runs once before the suite. The members are static pointers, so they are heap objects;
    // TearDownTestSuite deletes the session holder before the folder is removed.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        opened = new OpenedData(openDataFolder(QDir(dir->path()).filePath("Corvane")));
    }
    static void TearDownTestSuite()
    {
        delete opened;
        delete dir;
    }
    // Gives -1 when the count query returns no row, a value none of the expected counts can match.
    static int count(const QString &table)
    {
        Statement st(*opened->session, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
        return st.step() ? int(st.columnInt(0)) : -1;
    }
    static QTemporaryDir *dir;
    static OpenedData *opened;
};
QTemporaryDir *NewDataFolder::dir = nullptr;
OpenedData *NewDataFolder::opened = nullptr;

TEST_F(NewDataFolder, holdsEveryTableWithItsExactStoredFieldNames)
{
    // `created` is true only because the suite's folder did not exist before it was opened.
    ASSERT_TRUE(opened->created);
    Session &s = *opened->session;
    EXPECT_EQ(allTableDefs().size(), 69u); // the 67 tables, the members' file rules and their list
    for (const TableDef &def : allTableDefs()) {
        ASSERT_TRUE(s.tableExists(def.name)) << def.name.toStdString();
        QStringList names;
        for (const FieldDef &f : def.fields)
            names << f.name;
        // Order matters: the stored columns must match the field names in sequence, not just as a
        // set.
        EXPECT_EQ(storedColumns(s, def.name), names) << def.name.toStdString();
    }
    EXPECT_EQ(s.schemaVersion(), CurrentSchemaVersion);
    // Lookup indexes are named table#field; exactly one index for the title lookup on Joueurs must
    // exist.
    Statement titleIndex(s, "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='Joueurs#Titre'");
    ASSERT_TRUE(titleIndex.step());
    EXPECT_EQ(titleIndex.columnInt(0), 1);
    // A few names whose blanks, accents and signs matter to later windows.
    EXPECT_GE(findTableDef("Joueurs")->fieldIndex("Date de naissance"), 0);
    EXPECT_GE(findTableDef("Param")->fieldIndex(QString::fromUtf8("N° de compte1")), 0);
    EXPECT_GE(findTableDef("Recettes")->fieldIndex("Montant recette"), 0);
    EXPECT_GE(findTableDef("Bilcompte")->fieldIndex(QString::fromUtf8("Débit")), 0);
}

TEST_F(NewDataFolder, theTablesThatRefuseDuplicatesAreKeyed)
{
    // Each listed table must report keyed(), meaning it refuses duplicate records.
    for (const char *name :
         {"Joueurs",    "SimuJoueurs", "Recettes",     "Rapprochement", "Depenses",  "BBanque",
          "BEspeces",   "Clubs",       "Dettes",       "Codepostal",    "Divisions", "Equipes",
          "Bureau",     "Locaux",      "Cles",         "Droits",        "Profil",    "Courriers",
          "Modeles",    "Adresses",    "Convocations", "Distinctions",  "Banque",    "CategorieF",
          "CategorieH", "MatTailles"}) {
        const TableDef *def = findTableDef(QString::fromLatin1(name));
        ASSERT_NE(def, nullptr) << name;
        EXPECT_TRUE(def->keyed()) << name;
    }
}

TEST_F(NewDataFolder, comesWithItsSeedContent)
{
    EXPECT_EQ(count("CategorieH"), 8);
    EXPECT_EQ(count("CategorieF"), 8);
    // The full postal-code list is loaded into each new folder, while Joueurs starts empty.
    EXPECT_EQ(count("CodPostTotale"), 35684);
    EXPECT_EQ(count("Numoper"), 1);
    EXPECT_EQ(count("Joueurs"), 0);
    Table titres(opened->session.get(), "Titres");
    titres.open();
    for (const char *t : {"Président", "Trésorier", "Secrétaire"})
        EXPECT_TRUE(titres.locate("Nom", {QString::fromUtf8(t)})) << t;
    // Categories are youngest first, with different names for each sex.
    Table h(opened->session.get(), "CategorieH");
    Table f(opened->session.get(), "CategorieF");
    h.open();
    f.open();
    // Starts below any age so that the first row passes. h and f are stepped together, which
    // relies on both tables having the same count (8, as checked above). Each row must raise "Age
    // Fin" and name the two sexes' categories differently.
    qint64 previous = -1;
    for (; !h.eof(); h.next(), f.next()) {
        EXPECT_GT(h.asInt("Age Fin"), previous);
        previous = h.asInt("Age Fin");
        EXPECT_NE(h.asString("Nom"), f.asString("Nom"));
    }
}

TEST_F(NewDataFolder, nationalListsAndRightsAreNotUserData)
{
    // The national lists and the rights tables are flagged as not being user data; Joueurs is.
    for (const char *name : {"CodPostTotale", "ClubsTotale", "TableListe", "Droits", "Profil"})
        EXPECT_FALSE(findTableDef(QString::fromLatin1(name))->userData) << name;
    EXPECT_TRUE(findTableDef("Joueurs")->userData);
}

TEST_F(NewDataFolder, dataModuleHasEveryComponentAndThePostErrorMessages)
{
    ModuleData md(*opened->session);
    for (const char *c :
         {"Param", "Exercice", "Codepostaux", "NumOper", "BilPoste", "Bilan", "CodePostot", "BilCompte",
          "ClubTot", "Convocs", "Rapproche", "NomBanque", "ClassementsNom", "Joueurs", "Depuis", "Vers"})
        EXPECT_NE(md.find(QString::fromLatin1(c)), nullptr) << c;
    // "Parametr" and "Param" must resolve to the same table object.
    EXPECT_EQ(md.table("Parametr"), md.table("Param"));
    EXPECT_EQ(md.tables().size(), 69);
    // The expected text has a "\r" line break and two spaces before the "!", and is compared
    // exactly.
    EXPECT_EQ(ModuleData::postErrorMessage("Droits"),
              QString::fromUtf8("Impossible de valider ce nouvel\renregistrement, car il existe déjà  !"));
    // SimuJoueurs uses the Joueurs handler and Rapproche the Recettes one; BBanque has no message
    // at all.
    EXPECT_EQ(ModuleData::postErrorHandler("SimuJoueurs"), "JoueursPostError");
    EXPECT_EQ(ModuleData::postErrorHandler("Rapproche"), "RecettesPostError");
    EXPECT_TRUE(ModuleData::postErrorMessage("BBanque").isEmpty());
}

// Without a data folder no working folder exists: an export never lands in
// the current folder (a test run once left workbooks in the source tree).
TEST(DataFolders, workingFoldersNeedADataFolderAndNeverTheCurrentOne)
{
    AppFolders folders;
    // With an empty root, fichiersExcel throws logic_error rather than returning a path relative
    // to the current folder.
    folders.setRoot(QString());
    EXPECT_THROW(folders.fichiersExcel(), std::logic_error);
    folders.setRoot(QStringLiteral("/tmp/club"));
    EXPECT_EQ(folders.fichiersExcel(), QStringLiteral("/tmp/club/Fichiers Excel"));
}

TEST(DataFolders, aFolderWithOtherFilesButNoDataIsRefused)
{
    QTemporaryDir dir;
    QFile other(dir.filePath("lettre.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("bonjour");
    other.close();
    // A folder holding only other files is refused as NotDataFolder, and no data file is created
    // in it.
    try {
        openDataFolder(dir.path());
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::NotDataFolder);
        EXPECT_TRUE(e.message().startsWith("Impossible de localiser les données de l'application"));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("Corvane.db")));
}

TEST(DataFolders, aDamagedDataFileIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvane.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 8192 bytes of 'z' do not form a database. They must be reported as Damaged, and the hash
    // check shows they are left untouched.
    f.write(QByteArray(8192, 'z'));
    f.close();
    const QByteArray before = fileHash(path);
    try {
        openDataFolder(dir.path());
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::Damaged);
        EXPECT_TRUE(e.message().contains("endommagé"));
    }
    EXPECT_EQ(fileHash(path), before);
}

TEST(DataFolders, anotherProgramsDatabaseIsNotTakenOver)
{
    QTemporaryDir dir;
    {
        // Opening with `true` creates the file; a database holding only a foreign table is not
        // adopted as club data.
        auto s = Session::open(dir.filePath("Corvane.db"), true);
        s->exec("CREATE TABLE autre(x)");
    }
    EXPECT_THROW(openDataFolder(dir.path()), StoreError);
}

TEST(DataFolders, aFolderThatCannotBeCreatedGivesAClearError)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("fichier"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        // "fichier" is a regular file, so no folder can be made under it; the error is of kind
        // ReadOnly.
        openDataFolder(dir.filePath("fichier/Corvane"));
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::ReadOnly);
        EXPECT_TRUE(e.message().contains("Impossible de créer le dossier"));
    }
}

TEST(DataFolders, dataOfANewerProgramAreRefused)
{
    QTemporaryDir dir;
    {
        auto s = Session::open(dir.filePath("Corvane.db"), true);
        s->createTable(*findTableDef("Joueurs"));
        // A schema version one above the program's own must be refused as NewerVersion.
        s->setSchemaVersion(CurrentSchemaVersion + 1);
    }
    try {
        openDataFolder(dir.path());
        FAIL();
    } catch (const StoreError &e) {
        EXPECT_EQ(e.kind(), StoreError::Kind::NewerVersion);
    }
}

// Data written before a field was marked for lookup get its index when the
// program opens them, and keep their records.
TEST(DataFolders, olderDataGetTheLookupIndexesOfTheirVersion)
{
    // Each case gives the schema version it writes, the table and field that must gain a lookup
    // index, and the SQL tail that inserts one record.
    struct Case {
        int version;
        const char *table;
        const char *field;
        const char *row; // columns and values of one record
    };
    const Case cases[] = {
        {1, "Joueurs", "Titre", "(\"Nom\", \"Titre\") VALUES('MARTIN', 'Présidente')"},
        {2, "Recettes", "Num", "(\"Libelle\", \"Num\") VALUES('MARTIN', 12)"},
        {2, "Depenses", "Num", "(\"Libelle\", \"Num\") VALUES('MARTIN', 12)"},
        {4, "Recettes", "Poste", "(\"Libelle\", \"Poste\") VALUES('MARTIN', 'Buvette')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        QTemporaryDir dir;
        const QString table = QString::fromUtf8(c.table), field = QString::fromUtf8(c.field);
        {
            OpenedData d = openDataFolder(dir.path());
            // The table as the older version wrote it: no lookup index.
            TableDef old = *findTableDef(table);
            for (FieldDef &f : old.fields)
                f.lookup = false;
            d.session->createTable(old);
            // Setting the older version makes the next openDataFolder run the upgrades that follow
            // it.
            d.session->setSchemaVersion(c.version);
            d.session->exec(QStringLiteral("INSERT INTO %1").arg(quoted(table)) + QString::fromUtf8(c.row));
        }
        const QString index = table + QLatin1Char('#') + field;
        // Joins column 3 of each EXPLAIN QUERY PLAN row, the plan detail. An index the query uses
        // shows by name, for example "Joueurs#Titre".
        const auto plan = [&](Session &s) {
            Statement q(s, QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM %1 WHERE %2 = 'x'")
                               .arg(quoted(table), quoted(field)));
            QString text;
            while (q.step())
                text += q.columnText(3) + ' ';
            return text;
        };
        {
            // Opening the file directly, not through openDataFolder, shows that no index exists
            // yet, so the later one comes from the upgrade.
            auto s = Session::open(dir.filePath("Corvane.db"), false);
            EXPECT_FALSE(plan(*s).contains(index));
        }
        OpenedData again = openDataFolder(dir.path());
        Session &s = *again.session;
        EXPECT_EQ(s.schemaVersion(), CurrentSchemaVersion);
        EXPECT_TRUE(plan(s).contains(index)) << plan(s).toStdString();
        EXPECT_TRUE(s.definition(table).field(field).lookup);
        const QList<FieldDef> &fields = s.definition(table).fields;
        const TableDef &wanted = *findTableDef(table);
        // Every field's lookup flag, not just the upgraded one, must end as the current definition
        // has it.
        for (const FieldDef &f : fields)
            EXPECT_EQ(f.lookup, wanted.field(f.name).lookup) << f.name.toStdString();
        // The one record inserted before the upgrade must still be there.
        Statement kept(s, QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
        ASSERT_TRUE(kept.step());
        EXPECT_EQ(kept.columnInt(0), 1);
    }
}

// A club made before the categories were seeded gets those it lacks, after
// its own, and no second "Cotisations".
TEST(DataFolders, olderDataGetTheReservedCategoriesTheyLack)
{
    QTemporaryDir dir;
    {
        OpenedData d = openDataFolder(dir.path());
        // Postes is replaced by two categories in _ordre 1 and 2 at version 3. After the upgrade
        // only the missing transfer category must follow them, without a second "Cotisations".
        d.session->exec(QStringLiteral("DELETE FROM \"Postes\""));
        d.session->exec(QStringLiteral(
            "INSERT INTO \"Postes\"(\"Poste\", \"TypeR\", \"_ordre\") VALUES('Buvette', 1, 1), "
            "('Cotisations', 1, 2)"));
        d.session->setSchemaVersion(3);
    }
    OpenedData again = openDataFolder(dir.path());
    EXPECT_EQ(again.session->schemaVersion(), CurrentSchemaVersion);
    Statement q(*again.session,
                QStringLiteral("SELECT \"Poste\", \"TypeD\" FROM \"Postes\" ORDER BY \"_ordre\""));
    QStringList names;
    QList<bool> expenses;
    while (q.step()) {
        names.append(q.columnText(0));
        expenses.append(q.columnInt(1) != 0);
    }
    EXPECT_EQ(names, (QStringList{"Buvette", "Cotisations", "Virement interne entre comptes"}));
    // The transfer category must carry TypeD too, so it also serves expenses.
    EXPECT_TRUE(expenses.value(2)) << "the transfers serve both kinds";
}

TEST(DataFolders, reopeningKeepsWhatWasWritten)
{
    QTemporaryDir dir;
    {
        // A title written in one opening must be found in the next, which reports that it did not
        // create the folder.
        OpenedData d = openDataFolder(dir.path());
        Table t(d.session.get(), "Titres");
        t.open();
        t.append();
        t.setValue("Nom", "Capitaine");
        t.post();
    }
    OpenedData again = openDataFolder(dir.path());
    EXPECT_FALSE(again.created);
    Table t(again.session.get(), "Titres");
    t.open();
    EXPECT_TRUE(t.locate("Nom", {"Capitaine"}));
}

} // namespace

// Settings written before the club's bank details existed get the two fields,
// empty, and keep what they held.
TEST(DataFolders, olderSettingsGainTheBankDetails)
{
    QTemporaryDir dir;
    {
        OpenedData d = openDataFolder(dir.path());
        // Parametr is created without IBAN and BIC at version 6. The upgrade must add both, empty,
        // and keep the owner's name.
        TableDef old = *findTableDef(QStringLiteral("Parametr"));
        old.fields.removeIf([](const FieldDef &f) { return f.name == "IBAN" || f.name == "BIC"; });
        d.session->createTable(old);
        d.session->exec(QStringLiteral("INSERT INTO \"Parametr\"(\"Proprietaire\", \"Compte 1\") "
                                       "VALUES('BC Fictif', 'Compte courant')"));
        d.session->setSchemaVersion(6);
    }
    OpenedData again = openDataFolder(dir.path());
    Session &s = *again.session;
    EXPECT_EQ(s.schemaVersion(), CurrentSchemaVersion);
    EXPECT_GE(s.definition(QStringLiteral("Parametr")).fieldIndex(QStringLiteral("IBAN")), 0);
    Statement q(s, QStringLiteral("SELECT \"Proprietaire\", \"IBAN\", \"BIC\" FROM \"Parametr\""));
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnText(0), "BC Fictif");
    EXPECT_TRUE(q.columnText(1).isEmpty());
    // Calling addFields again with the full definition adds no column, so the field count equals
    // the definition's.
    s.addFields(*findTableDef(QStringLiteral("Parametr"))); // nothing more to add: no change
    EXPECT_EQ(s.definition(QStringLiteral("Parametr")).fields.size(),
              findTableDef(QStringLiteral("Parametr"))->fields.size());
}

// Members written before their file was followed get the dates of the
// certificate and of the questionnaire, empty, and the club gets the
// starting rules of its categories.
TEST(DataFolders, olderMembersGainTheirFileAndTheClubItsRules)
{
    QTemporaryDir dir;
    {
        OpenedData d = openDataFolder(dir.path());
        // Both tables lose the two date fields, the two file tables are dropped, and the version
        // is set to 7. The upgrade must bring the fields back empty, keep DURAND's values,
        // recreate Dossiers and seed 16 rules.
        for (const char *name : {"Joueurs", "TableListe"}) {
            TableDef old = *findTableDef(QString::fromLatin1(name));
            old.fields.removeIf([](const FieldDef &f) {
                return f.name == "Date certificat" || f.name == "Date questionnaire";
            });
            d.session->createTable(old);
        }
        d.session->exec(QStringLiteral("INSERT INTO \"Joueurs\"(\"Nom\", \"Prenom\", \"Certificat\") "
                                       "VALUES('DURAND', 'Luc', 1)"));
        d.session->dropTable(QStringLiteral("ReglesDossier"));
        d.session->dropTable(QStringLiteral("Dossiers"));
        d.session->setSchemaVersion(7);
    }
    OpenedData again = openDataFolder(dir.path());
    Session &s = *again.session;
    EXPECT_EQ(s.schemaVersion(), CurrentSchemaVersion);
    for (const char *name : {"Joueurs", "TableListe"})
        EXPECT_GE(s.definition(QString::fromLatin1(name)).fieldIndex(QStringLiteral("Date certificat")), 0)
            << name;
    Statement q(s, QStringLiteral("SELECT \"Nom\", \"Certificat\", \"Date certificat\" FROM \"Joueurs\""));
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.columnText(0), "DURAND");
    EXPECT_EQ(q.columnInt(1), 1);
    EXPECT_TRUE(q.columnText(2).isEmpty());
    EXPECT_TRUE(s.tableExists(QStringLiteral("Dossiers")));
    Statement rules(s, QStringLiteral("SELECT count(*) FROM \"ReglesDossier\""));
    ASSERT_TRUE(rules.step());
    EXPECT_EQ(rules.columnInt(0), 16);
}
