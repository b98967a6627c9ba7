/*
 * Tests the work behind the main window against a fresh data set for each test, so no state
 * carries from one test to the next. The backup reminder and the season-closing guard are driven
 * by faking when each table last changed: setStamp writes those times straight into the _stamps
 * table. Renaming accounts is checked across the entry tables, the slips, the travel table and the
 * members. The selection lists, distinctions and labels are rebuilt from the members, and the
 * folder and date messages are compared word for word.
 */
#include "app/MainWork.h"
#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace corvane;
using data::OpenedTable;

namespace {

// Sets the last-change time of one table's row in _stamps, stored as UTC text in ISO form with
// milliseconds; the table name is pasted into the SQL as it stands, which suits the plain literal
// names passed here.
void setStamp(data::Session &s, const char *table, const QDateTime &when)
{
    s.exec(QString("UPDATE _stamps SET modified='%1' WHERE name='%2'")
               .arg(when.toUTC().toString(Qt::ISODateWithMs), QString::fromLatin1(table)));
}

TEST(BackupReminder, comesWhenTheMembersChangedLongAfterTheLastBackup)
{
    test::FreshData d;
    // Every listed table gets the same instant, so no table has changed after the Datexpor stamp;
    // in both stamp tests Datexpor plays the part of the last backup.
    const QDateTime backup = QDateTime(QDate(2010, 3, 1), QTime(10, 0));
    for (const char *t : {"Datexpor", "Joueurs", "Recettes", "Depenses", "Courriers", "Clubs", "Dettes"})
        setStamp(d.session(), t, backup);
    EXPECT_FALSE(app::backupReminderDue(d.md(), 5));
    // Clubs changes ten days after the backup, yet no reminder comes, so only some tables count as
    // changes that call for a backup.
    setStamp(d.session(), "Clubs", backup.addDays(10));
    EXPECT_FALSE(app::backupReminderDue(d.md(), 5)); // changes in other tables only
    // Joueurs changes ten days after the backup: 10 is over a 5-day limit, so the reminder is due,
    // but it is under a 15-day limit, so it is not.
    setStamp(d.session(), "Joueurs", backup.addDays(10));
    EXPECT_TRUE(app::backupReminderDue(d.md(), 5));
    EXPECT_FALSE(app::backupReminderDue(d.md(), 15));
    // The reminder text breaks its line with \r, and the day count is the limit that was passed
    // in.
    EXPECT_EQ(app::backupReminderText(5),
              QString::fromUtf8("Vous n'avez pas effectué de sauvegarde depuis plus de 5 jours,\rVoulez-vous "
                                "procéder à la sauvegarde de vos données actuelles ?"));
}

TEST(SeasonClosingGuard, asksForABackupNewerThanTheLastChange)
{
    test::FreshData d;
    const QDateTime t0 = QDateTime(QDate(2010, 3, 1), QTime(10, 0));
    for (const char *t : {"Datexpor", "Joueurs", "Recettes", "Depenses", "Dettes", "Courriers"})
        setStamp(d.session(), t, t0);
    // Datexpor is now 60 seconds newer than every other stamp, so a backup exists that is later
    // than the last change, and closing needs none.
    setStamp(d.session(), "Datexpor", t0.addSecs(60));
    EXPECT_FALSE(app::closingNeedsBackup(d.md()));
    // Dettes at +120 s is newer than the Datexpor stamp at +60 s, so a fresh backup is needed
    // before closing.
    setStamp(d.session(), "Dettes", t0.addSecs(120));
    EXPECT_TRUE(app::closingNeedsBackup(d.md()));
}

TEST(AccountNames, aRenamedAccountIsRewrittenWhereverAnAccountIsNamed)
{
    test::FreshData d;
    // One helper serves both Recettes and Depenses: Genre follows the table name, and both amount
    // fields are filled whichever table it is.
    auto addEntry = [&](const char *table, const char *compte, const char *libelle) {
        OpenedTable t(d.md().table(table));
        t->append();
        t->setValue("Date", QDate(2010, 9, 1));
        t->setValue("Poste", "Divers");
        t->setValue("Libelle", libelle);
        t->setValue("Genre", QString(table) == "Recettes" ? "Recette" : "Depense");
        t->setValue("Montant recette", 10.0);
        t->setValue("Montant depense", 10.0);
        t->setValue("Num", 1);
        t->setValue("Nom du payeur", "X");
        t->setValue("Compte", compte);
        t->post();
    };
    addEntry("Recettes", "Compte courant", "a");
    addEntry("Recettes", "CAISSE", "b");
    addEntry("Recettes", "Livret", "c");
    addEntry("Depenses", "Compte courant", "d");
    // Both slip tables get a record naming "Compte courant", so the rename must reach the slips as
    // well as the entries.
    for (const char *slip : {"BBanque", "BEspeces"}) {
        OpenedTable t(d.md().table(slip));
        t->append();
        t->setValue("Numero", 7);
        t->setValue("Compte", "Compte courant");
        t->post();
    }
    {
        OpenedTable t(d.md().table("Deplacements"));
        t->append();
        t->setValue("Date", QDate(2010, 9, 2));
        t->setValue("Nom", "MARTIN Paul");
        t->setValue("Objet", "Tournoi");
        t->setValue("Compte", "CAISSE");
        t->post();
    }
    // A member's payments name the account their receipts go to.
    d.addPlayer("MARTIN", "Paul",
                {{"Compte", "Compte courant"},
                 {"Compte 1", "CAISSE"},
                 {"Compte 2", "Livret"},
                 {"Compte 3", "Autre"}});

    // Account 1 renamed; accounts 2 and 3 swap their names.
    app::AccountNames before{"", "Compte courant", "CAISSE", "Livret", "", ""};
    // Slot 1 is renamed, while slots 2 and 3 trade names. The expected results (b goes from CAISSE
    // to Livret, c from Livret to CAISSE) show that each value is mapped once from its old name,
    // not chained through a second rename.
    app::AccountNames after{"", "Banque", "Livret", "CAISSE", "", ""};
    app::propagateAccountNames(d.md(), before, after);
    // Lists each record as "Libelle=Compte", sorted. Tables with no Libelle field give an empty
    // left side, hence results such as "=Banque".
    auto accounts = [&](const char *table) {
        QStringList out;
        OpenedTable t(d.md().table(table));
        for (t->first(); !t->eof(); t->next())
            out << (t->definition().fieldIndex("Libelle") >= 0 ? t->asString("Libelle") : QString()) + "=" +
                       t->asString("Compte");
        out.sort();
        return out;
    };
    EXPECT_EQ(accounts("Recettes"), (QStringList{"a=Banque", "b=Livret", "c=CAISSE"}));
    EXPECT_EQ(accounts("Depenses"), QStringList{"d=Banque"});
    EXPECT_EQ(accounts("BBanque"), QStringList{"=Banque"});
    EXPECT_EQ(accounts("BEspeces"), QStringList{"=Banque"});
    // The travel record named CAISSE becomes Livret, the new name of slot 2.
    EXPECT_EQ(accounts("Deplacements"), QStringList{"=Livret"});
    OpenedTable joueurs(d.md().table("Joueurs"));
    joueurs->first();
    EXPECT_EQ(joueurs->asString("Compte"), "Banque");
    EXPECT_EQ(joueurs->asString("Compte 1"), "Livret");
    EXPECT_EQ(joueurs->asString("Compte 2"), "CAISSE");
    // "Autre" is not among the old names, so it is left as it was.
    EXPECT_EQ(joueurs->asString("Compte 3"), "Autre");
}

TEST(SelectionLists, copyTheActiveMembersThatMeetTheCondition)
{
    test::FreshData d;
    d.addPlayer("MARTIN", "Paul", {{"Restant du", 30.0}, {"Distinction", "Capitaine"}});
    d.addPlayer("DURAND", "Léa", {{"Restant du", 0.0}, {"Sexe", "Femme"}, {"Distinction", "Capitaine"}});
    d.addPlayer("ANCIEN", "Marc",
                {{"Restant du", 50.0}, {"Situation", "INACTIF"}, {"Distinction", "Arbitre"}});
    d.addPlayer("BERNARD", "Luc", {{"Nepasenvoyer", true}, {"Distinction", "Entraîneur"}});

    app::fillTableListe(d.md());
    // With no condition, three of the four members are copied into TableListe.
    EXPECT_EQ(OpenedTable(d.md().table("TableListe"))->recordCount(), 3);
    app::fillTableListe(d.md(),
                        [](const data::RecordView &r) { return r.asMoney("Restant du").units() > 0; });
    OpenedTable liste(d.md().table("TableListe"));
    ASSERT_EQ(liste->recordCount(), 1);
    EXPECT_EQ(liste->asString("Nom"), "MARTIN");
    // The address is not set in this test, so it comes from addPlayer's own defaults.
    EXPECT_EQ(liste->asString("Adresse"), "3 rue des Lilas");

    // Distinctions holds each sign once: Capitaine, held by two members, appears once, and Arbitre
    // is there even though its holder is INACTIF.
    app::rebuildDistinctions(d.md());
    QStringList signs;
    OpenedTable dist(d.md().table("Distinctions"));
    for (dist->first(); !dist->eof(); dist->next())
        signs << dist->asString("Signe");
    signs.sort();
    EXPECT_EQ(signs, (QStringList{"Arbitre", "Capitaine", QString::fromUtf8("Entraîneur")}));

    // The label names join the surname and first name with two spaces. BERNARD, marked
    // Nepasenvoyer, gets no label.
    app::ajouteJoueursInEtiquette(d.md());
    OpenedTable labels(d.md().table("Etiquettes"));
    EXPECT_EQ(labels->recordCount(), 3);
    EXPECT_TRUE(labels->locate("Nom", {"MARTIN  Paul"}));
    EXPECT_EQ(labels->asString("Code"), "35000");
    EXPECT_FALSE(labels->locate("Nom", {"BERNARD  Luc"}));
}

TEST(MainMessages, folderListAndDateAreInFrench)
{
    data::AppFolders f;
    f.setRoot("/home/club/Corvane");
    // The real paths: this system's file names are case-sensitive.
    const QString text = app::workingFoldersMessage(f);
    EXPECT_TRUE(text.startsWith(
        QString::fromUtf8("Les répertoires de Corvane 3 sont:\r\rApplication: /home/club/Corvane\r"
                          "Profils: /home/club/Corvane/Profils\r")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\rExport vers Excel: /home/club/Corvane/Fichiers Excel\r")));
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("\rModèles: /home/club/Corvane/Modeles")));
    // At 9:05 the hour is written unpadded and the minutes as two digits: "9 heures et 05
    // minutes".
    EXPECT_EQ(app::dateTimeMessage(QDateTime(QDate(2010, 5, 15), QTime(9, 5))),
              "Nous sommes le samedi 15 mai 2010 \ret il est 9 heures et 05 minutes");
}

} // namespace
