/*
 * Drives the `TListeDossiers` window over three players of season 2025-2026, checking the count
 * and `Etat` text in each tab, the cell colours, the workbook export and printout of the shown
 * tab, editing a player through the modal record window, and the reminder letter. The parameters
 * are global, so `SetUp` saves them and `TearDown` puts them back. `ScriptedMessages`,
 * `ScriptedModals` and `RecordedPrints` collect the messages, dialogs and print jobs the window
 * produces so the tests can read them.
 */
#include "members/dossiers/TListeDossiers.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Table.h"
#include "members/dossiers/DossierLettre.h"
#include "members/player/TEditJoueurs.h"
#include "outputs/report/PrintSink.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/Navigator.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::members;

namespace {

// The season 2025-2026: an adult without certificate nor licence, an adult
// whose certificate ends with the season, and a minor who gave nothing.
class DossiersWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before any change so `TearDown` can restore the global parameters exactly.
        saved = data::parametres();
        data::Parametres &p = data::parametres();
        p.anneeSaison = 2026;
        p.anneeCourante = 2026;
        p.saison = QStringLiteral("2025-2026");
        p.ville = QStringLiteral("Rennes");
        p.previsualisation = false;
        p.nombre = 1;
        // The module data gets its own copy of the parameters as changed here.
        fx.md().parametres() = p;
        fx.addPlayer("DURAND", "Luc");
        // This certificate of 2023-09-15 is in season 2024, so season 2026 is its third and last.
        // With this season's questionnaire and a licence, the file is complete but its certificate
        // is to renew.
        fx.addPlayer("MOREL", "Jade",
                     {{"Sexe", "Femme"},
                      {"Num license", "06111111"},
                      {"Certificat", true},
                      {"Date certificat", QDate(2023, 9, 15)},
                      {"Date questionnaire", QDate(2025, 9, 1)}});
        // Born in 2012, so a minor; she owes 40, which the reminder letter quotes.
        fx.addPlayer("BRUN", "Léa",
                     {{"Sexe", "Femme"}, {"Date de naissance", QDate(2012, 3, 4)}, {"Restant du", 40.0}});
    }
    // Restores the global parameters so no later test sees season 2026.
    void TearDown() override { data::parametres() = saved; }

    // `locate` moves the table's cursor, so after a call the current record is that player's;
    // tests call it just to position the cursor before reading cells or pressing a button.
    static QString row(data::Table &t, const char *nom)
    {
        return t.locate("Nom", {QString::fromUtf8(nom)}) ? t.asString("Etat") : QStringLiteral("(absent)");
    }

    data::Parametres saved;
    test::FreshData fx;
    ui::ScriptedMessages messages;
};

TEST_F(DossiersWindowTest, tabsShowWhoMayNotPlayAndWhy)
{
    TListeDossiers w(fx.md(), QLatin1Char('T'));
    w.prepare();
    EXPECT_EQ(w.windowTitle(), "Dossiers des licenciés");
    // All three players are listed, each whatever the state of their file.
    EXPECT_EQ(w.countLabel(TListeDossiers::TabTous)->text(), "3 dossiers");
    data::Table &t = *w.currentTable();
    EXPECT_EQ(row(t, "DURAND"), "Manque : certificat médical, n° de licence");
    EXPECT_EQ(row(t, "BRUN"),
              "Manque : questionnaire de santé, autorisation parentale, cotisation, n° de licence");
    EXPECT_EQ(row(t, "MOREL"), "Complet");
    EXPECT_EQ(t.asString("Certificat"), "À renouveler");

    // The marks' colours: red for a missing piece, orange for one to renew.
    const ui::ResultStyles &styles = w.description().tabs.at(0).result.styles;
    // `styles.cell` takes a row index one below `recNo()`, hence the subtraction.
    row(t, "DURAND");
    EXPECT_EQ(styles.cell(t, t.recNo() - 1, "Certificat", false, false).background, QColor(240, 150, 150));
    row(t, "MOREL");
    EXPECT_EQ(styles.cell(t, t.recNo() - 1, "Certificat", false, false).background, QColor(250, 200, 120));

    w.setCurrentTab(TListeDossiers::TabIncomplets);
    // The two incomplete files are DURAND and BRUN; MOREL only has a certificate to renew.
    EXPECT_EQ(w.countLabel(TListeDossiers::TabIncomplets)->text(), "2 dossiers");
    w.setCurrentTab(TListeDossiers::TabARenouveler);
    EXPECT_EQ(w.countLabel(TListeDossiers::TabARenouveler)->text(), "1 dossier");
    // The only file to renew is MOREL's, so it is the current record.
    EXPECT_EQ(w.currentTable()->asString("Nom"), "MOREL");

    // The workbook and the printout take the tab as it shows.
    w.setCurrentTab(TListeDossiers::TabIncomplets);
    // The workbook is named after the shown tab, and its rows come in name order with nothing past
    // the two incomplete files.
    w.button(ui::ListWindow::Action::Exporter)->click();
    const test::XlsxBook book =
        test::readXlsx(data::appFolders().fichiersExcel() + "/Dossiers incomplets.xlsx");
    ASSERT_EQ(book.sheets.size(), 1u);
    const test::XlsxSheet &sheet = book.sheets.front();
    EXPECT_EQ(sheet.text("A1"), "Nom");
    EXPECT_EQ(sheet.text("A2"), "BRUN");
    EXPECT_EQ(sheet.text("A3"), "DURAND");
    EXPECT_FALSE(sheet.has("A4"));
    core::report::RecordedPrints prints;
    w.button(ui::ListWindow::Action::Imprimer)->click();
    ASSERT_EQ(prints.jobs(), 1);
    const QStringList printed = prints.documents()[0].pages.at(0).texts();
    EXPECT_TRUE(printed.contains("Manque : certificat médical, n° de licence"));
    // The printout holds only the incomplete tab, so the complete file is not on it.
    EXPECT_FALSE(printed.contains("MOREL"));
    w.done(0);
}

TEST_F(DossiersWindowTest, completingTheFileChangesTheRowAtOnce)
{
    TListeDossiers w(fx.md(), QLatin1Char('T'));
    w.prepare();
    w.setCurrentTab(TListeDossiers::TabIncomplets);
    ASSERT_EQ(row(*w.currentTable(), "DURAND"), "Manque : certificat médical, n° de licence");
    ui::ScriptedModals modals;
    // The scripted handler receives the record window the list opens, enters the missing licence
    // and certificate, posts, then quits.
    modals.push([](QDialog &d) {
        auto &record = dynamic_cast<TEditJoueurs &>(d);
        EXPECT_EQ(record.table()->asString("Nom"), "DURAND");
        record.table()->edit();
        record.table()->setValue("Num license", "07123456");
        record.table()->setValue("Date certificat", QDate(2025, 10, 2));
        record.navigator()->click(ui::NavButton::Post);
        record.quitButton()->click();
    });
    w.ouvreFiche();
    // Nothing left pending shows the record window was opened and the handler ran.
    EXPECT_EQ(modals.pending(), 0);
    // The incomplete count drops from 2 to 1 as soon as the record closes, without the window
    // being rebuilt.
    EXPECT_EQ(w.countLabel(TListeDossiers::TabIncomplets)->text(), "1 dossier");
    w.setCurrentTab(TListeDossiers::TabTous);
    EXPECT_EQ(row(*w.currentTable(), "DURAND"), "Complet");
    EXPECT_EQ(w.currentTable()->asString("Certificat"), "Oui");
    w.done(0);
}

TEST_F(DossiersWindowTest, theReminderAsksForExactlyTheMissingPieces)
{
    core::report::RecordedPrints prints;
    TListeDossiers w(fx.md(), QLatin1Char('T'));
    w.prepare();
    row(*w.currentTable(), "MOREL");
    // A complete file gives a message and prints nothing.
    w.relancerButton()->click();
    EXPECT_EQ(prints.jobs(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Le dossier de MOREL Jade est complet : il n'y a rien à lui réclamer.");

    row(*w.currentTable(), "BRUN");
    w.relancerButton()->click();
    // The letter lists the same pieces as the summary, in the same order, and quotes the amount
    // owed. A minor is asked for no certificate, so it is never mentioned.
    ASSERT_EQ(prints.jobs(), 1);
    const QString body = prints.documents()[0].pages.at(0).texts().join('\n');
    EXPECT_TRUE(body.contains("DOSSIER D'INSCRIPTION INCOMPLET"));
    EXPECT_TRUE(body.contains("Il nous manque :\n"
                              "   - l'attestation du questionnaire de santé de cette saison\n"
                              "   - l'autorisation parentale signée\n"
                              "   - le règlement de votre cotisation (reste dû : 40,00\u00a0€)\n"
                              "   - votre demande de licence remplie et signée\n\n"
                              "Nous vous remercions"))
        << body.toStdString();
    EXPECT_FALSE(body.contains("certificat médical"));
    // Either spacing after the title is accepted.
    EXPECT_TRUE(body.contains("Madame  BRUN  Léa") || body.contains("Madame BRUN  Léa"));
    w.done(0);
}

} // namespace
