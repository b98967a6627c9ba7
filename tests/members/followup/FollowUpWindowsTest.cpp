/*
 * Drives the follow-up windows on three members: the unpaid list, the parental-authorisation list,
 * the custom list, birthdays and the federation import. The checks cover titles, count and total
 * labels, button states, sort order, export and messages. Each window is prepare()d before use and
 * closed with done(0). ScriptedMessages, ScriptedDialogs and ScriptedModals record messages,
 * supply file choices and handle modal dialogs in place of user interaction.
 */
#include "members/federation/TRecupJoueursFFBA.h"
#include "members/followup/Birthdays.h"
#include "members/followup/TAnniversaireForm.h"
#include "members/followup/TFicheAutorisationParent.h"
#include "members/followup/TFicheImpaye.h"
#include "members/followup/TFicheListe.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Table.h"
#include "tests/support/FreshData.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::members;

namespace {

class FollowUpWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three members give distinct totals: all 175.75, young 55.75, committee Zoé alone.
        // Léo is the only one given a category.
        fx.addPlayer("MARTIN", "Paul", {{"Restant du", 120.0}, {"Jeune", false}});
        fx.addPlayer("MARTIN", "Zoé",
                     {{"Restant du", 40.5},
                      {"Sexe", "Femme"},
                      {"Jeune", true},
                      {"Membre bureau", true},
                      {"Date de naissance", QDate(2012, 10, 22)}});
        fx.addPlayer("ABEL", "Léo", {{"Restant du", 15.25}, {"Jeune", true}, {"Categorie", "Poussins"}});
    }

    test::FreshData fx;
};

// The title first shows only the list name. Once a filter is chosen, it adds the filter and the
// sort, for example "Jeunes par nom".
TEST_F(FollowUpWindowsTest, UnpaidListFiltersSortsCountsAndTotals)
{
    followup::remplitTableListe(fx.md(), followup::Liste::Impayes);
    TFicheImpaye w(fx.md(), QLatin1Char('T'));
    w.prepare();
    EXPECT_EQ(w.windowTitle(), "Liste des impayés");
    EXPECT_EQ(w.countLabel(0)->text(), "3 impayés");
    ASSERT_EQ(w.totalLabels(0).size(), 1);
    EXPECT_EQ(w.totalLabels(0).first()->text(), "Total des impayés: 175,75\u00a0€");
    EXPECT_TRUE(w.letterButton(followup::Relance::Relancer)->isEnabled());

    w.setFiltre(3);
    EXPECT_EQ(w.windowTitle(), "Liste des impayés Jeunes par nom");
    EXPECT_EQ(w.countLabel(0)->text(), "2 impayés");
    EXPECT_EQ(w.totalLabels(0).first()->text(), "Total des impayés: 55,75\u00a0€");
    // Sort 1 is by category. Léo's "Poussins" comes before "Seniors", so he is the current row.
    w.setTri(1);
    EXPECT_EQ(w.windowTitle(), "Liste des impayés Jeunes par catégorie");
    EXPECT_EQ(w.currentTable()->asString("Prenom"), "Léo"); // "Poussins" before "Seniors"

    w.setFiltre(5); // the committee: Zoé only
    // The count label uses the singular for one row: "1 impayé".
    EXPECT_EQ(w.countLabel(0)->text(), "1 impayé");
    w.setFiltre(2);
    w.setFiltre(1);
    w.setFiltre(0);
    EXPECT_EQ(w.countLabel(0)->text(), "3 impayés");
    w.done(0);
}

// The authorisation list has no filter box. Zoé and Léo are young and have no authorisation, which
// gives 2.
TEST_F(FollowUpWindowsTest, EmptyListRefusesPrintingAndLetters)
{
    {
        followup::remplitTableListe(fx.md(), followup::Liste::Autorisations);
        TFicheAutorisationParent w(fx.md(), QLatin1Char('T'));
        w.prepare();
        EXPECT_EQ(w.filtreBox(), nullptr); // no filter on this list
        EXPECT_EQ(w.countLabel(0)->text(), "2 autorisations parentales manquantes");
        w.done(0);
    }
    {
        // The scope closes "Joueurs" before the unpaid list is refilled. With every debt at 0,
        // that list is empty.
        data::OpenedTable j(fx.md().table("Joueurs"));
        for (j->first(); !j->eof(); j->next()) {
            j->edit();
            j->setValue("Restant du", 0.0);
            j->post();
        }
    }
    followup::remplitTableListe(fx.md(), followup::Liste::Impayes);
    TFicheImpaye w(fx.md(), QLatin1Char('T'));
    w.prepare();
    EXPECT_EQ(w.countLabel(0)->text(), "0 impayé");
    // An empty list disables printing and the letters. Calling imprimer() directly still gives the
    // message, not a report.
    EXPECT_FALSE(w.button(ui::ListWindow::Action::Imprimer)->isEnabled());
    EXPECT_FALSE(w.letterButton(followup::Relance::Avertir)->isEnabled());
    ui::ScriptedMessages messages;
    w.imprimer();
    EXPECT_EQ(messages.texts(), QStringList({"La liste est vide, donc inutile de vouloir l'imprimer ..."}));
    w.done(0);
}

TEST_F(FollowUpWindowsTest, CustomListsFilterAndSortOnSevenKeys)
{
    followup::remplitTableListe(fx.md(), followup::Liste::Joueurs);
    TFicheListe w(fx.md(), QLatin1Char('T'));
    w.prepare();
    EXPECT_EQ(w.windowTitle(), "Liste des joueurs");
    EXPECT_EQ(w.countLabel(0)->text(), "3 joueurs");
    // Seven sort keys. The loop below selects each in turn, ending on the seventh, "signe
    // distinctif".
    ASSERT_EQ(w.triBox()->count(), 7);
    w.setFiltre(5);
    EXPECT_EQ(w.windowTitle(), "Composition du bureau par nom");
    EXPECT_EQ(w.countLabel(0)->text(), "1 joueur");
    w.setFiltre(0);
    // By birth date: Zoé, born 2012, is the latest, so she ends up on the last row.
    w.setTri(1); // by birth date: Zoé (2012) last
    EXPECT_EQ(w.windowTitle(), "Liste de tous les joueurs par date de naissance");
    w.currentTable()->last();
    EXPECT_EQ(w.currentTable()->asString("Prenom"), "Zoé");
    for (int k = 2; k < 7; ++k)
        w.setTri(k);
    EXPECT_EQ(w.windowTitle(), "Liste de tous les joueurs par signe distinctif");
    ui::ScriptedMessages messages;
    w.setFiltre(1);
    // Export writes the list to an .xlsx file named after the list, in the app's Excel folder. Any
    // message shown is printed if the file is missing.
    w.button(ui::ListWindow::Action::Exporter)->click();
    const QString written = data::appFolders().fichiersExcel() + "/Liste des joueurs.xlsx";
    EXPECT_TRUE(QFile::exists(written)) << messages.texts().join('|').toStdString();
    w.done(0);
}

// "Etiquettes" makes a label per member shown and opens the generator on
// them; no right on the generator disables it, the view-only right does not.
TEST_F(FollowUpWindowsTest, CustomListLabelsFollowTheGeneratorRight)
{
    followup::remplitTableListe(fx.md(), followup::Liste::Joueurs);
    {
        // The third letter sets the right on the label generator. With 'A' the labels button is
        // disabled; with 'V' it stays enabled.
        TFicheListe none(fx.md(), QLatin1Char('T'), QLatin1Char('A'));
        none.prepare();
        EXPECT_FALSE(none.labelsButton()->isEnabled());
        none.done(0);
    }
    TFicheListe w(fx.md(), QLatin1Char('T'), QLatin1Char('V'));
    w.prepare();
    ASSERT_TRUE(w.labelsButton()->isEnabled());
    EXPECT_EQ(w.labelsButton()->toolTip(), "Générer des étiquettes");
    w.setFiltre(3); // the young: Zoé and Léo
    int labelsSeen = -1;
    ui::ScriptedModals modals;
    // The callback runs while the generator is open. The labels already exist at that moment, so
    // they are counted there before the dialog is rejected.
    modals.push([&](QDialog &d) {
        data::OpenedTable labels(fx.md().table("Etiquettes"));
        labels->refresh();
        labelsSeen = labels->recordCount();
        d.reject();
    });
    w.labelsButton()->click();
    EXPECT_EQ(modals.shown().size(), 1);
    // Filter 3, the young, shows Zoé and Léo, so one label is made for each member shown.
    EXPECT_EQ(labelsSeen, 2);
    w.done(0);
}

TEST_F(FollowUpWindowsTest, BirthdayChoicesExcludeEachOther)
{
    TAnniversaireForm w(fx.md());
    // A fixed "now" keeps the counts and ages repeatable.
    w.setMaintenant(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    w.prepare();
    w.construit();
    EXPECT_EQ(w.windowTitle(), "Anniversaires pour : <Tous>");
    EXPECT_EQ(w.countLabel(0)->text(), "3 joueurs");
    w.choisitMois("Octobre");
    EXPECT_EQ(w.countLabel(0)->text(), "1 joueur");
    // Choosing a sign resets the month to "Tous". Month and sign never filter together.
    w.choisitSigne("Bélier");
    EXPECT_EQ(w.moisBox()->currentText(), followup::Tous);
    EXPECT_EQ(w.windowTitle(), "Anniversaires pour : Bélier");
    EXPECT_EQ(w.countLabel(0)->text(), "2 joueurs");
    w.done(0);
    // Closing the window empties "Anniversaires".
    EXPECT_EQ(data::Query(fx.session(), "Anniversaires").count(), 0);
}

TEST_F(FollowUpWindowsTest, FederationImportFromTheWindow)
{
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages messages;
    // Settings and categories are loaded before the window is built, so the import can price the
    // new members.
    data::chargeParametres(fx.md());
    data::chargeCategories(fx.md());
    TRecupJoueursFFBA w(fx.md());
    // Not a licence file: the message, nothing listed.
    dialogs.answer(QStringLiteral(CORVANE_SOURCE_DIR "/tests/members/followup/FollowUpWindowsTest.cpp"));
    w.choisirFichier();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.texts().first().startsWith("Ce fichier ne contient pas les champs obligatoires"));
    EXPECT_EQ(w.liste()->count(), 0);
    EXPECT_FALSE(w.cochezLabel()->isVisibleTo(&w));

    messages.clear();
    // The CP1252 file is decoded with its accents intact ("LEFÈVRE  Hélène"). "Récupérer" is
    // enabled only while at least one row is ticked.
    dialogs.answer(QStringLiteral(CORVANE_SOURCE_DIR "/tests/members/federation/data/licencies-cp1252.csv"));
    w.choisirFichier();
    ASSERT_EQ(w.liste()->count(), 3);
    EXPECT_EQ(w.liste()->item(0)->text(), "LEFÈVRE  Hélène");
    EXPECT_TRUE(w.cochezLabel()->isVisibleTo(&w));
    EXPECT_FALSE(w.recuperer()->isEnabled());
    w.liste()->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w.recuperer()->isEnabled());
    w.liste()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w.recuperer()->isEnabled());
    w.toutSelectionner(true);
    w.AjouteDanslaTable();
    // Two messages: first the plan ("3 joueurs seront ajoutés"), then the result.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.texts().at(0).startsWith("3 joueurs seront ajoutés"));
    EXPECT_TRUE(messages.texts().at(1).contains("3 joueurs ont été récupérés à partir du Module Club."));
    data::OpenedTable j(fx.md().table("Joueurs"));
    ASSERT_TRUE(j->locate("Nom;Prenom", {"GARÇON", "Jérôme"}));
    EXPECT_EQ(j->asString("Adresse"), "3 allée du Château");
    EXPECT_EQ(j->asString("Port"), "06-12-34-56-78");
    EXPECT_EQ(j->asString("Surclassement"), "Simple");
    ASSERT_TRUE(j->locate("Nom;Prenom", {"NGUYÊN", "Zoé"}));
    // A 29 February birth date in 2012, a leap year, is stored as read.
    EXPECT_EQ(j->asDate("Date de naissance"), QDate(2012, 2, 29));
    EXPECT_EQ(j->asString("Port"), "06-98-76-54-32");

    // Again without "Remplacer": nothing added.
    messages.clear();
    w.AjouteDanslaTable();
    EXPECT_TRUE(messages.texts().at(0).startsWith("0 joueur sera ajouté"));
    // Six rows: the three fixture members plus the three imported. The second run finds all three
    // already present.
    EXPECT_EQ(data::Query(fx.session(), "Joueurs").count(), 6);
    w.done(0);
}

} // namespace
