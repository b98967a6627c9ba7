/*
 * Tests for the settings window and the setup wizard, driven from inside their modal loops.
 * ParamWindow::run builds the settings window on the fixture's data and queues the test's step as
 * a scripted modal handler, so the step runs as soon as Affiche shows the window. Most tests then
 * reopen the fresh data and read the stored settings, so they check what was written, not what the
 * window still holds. The Wizard fixture points the application folders at the fresh data
 * directory for each test and clears that root afterwards. Scripted messages, dialogs and modals
 * are always set up before the window they answer for.
 */
#include "core/params/DossierRulesPage.h"
#include "core/params/ParamWidgets.h"
#include "core/params/TAcceuilForm.h"
#include "core/params/TParamForm.h"
#include "core/params/TownFinder.h"
#include "core/params/WizardPages.h"
#include "data/AppFolders.h"
#include "data/Query.h"
#include "data/ReglesDossier.h"
#include "data/StoreError.h"
#include "tests/core/params/ParamFixture.h"
#include "ui/Dialogs.h"
#include "ui/Fields.h"
#include "ui/ListEditor.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace corvane;
using core::TAcceuilForm;
using core::TParamForm;
using test::ParamTest;

namespace {

// Throws instead of returning null, so a control name bound to an unexpected widget type fails the
// test at once rather than crashing on a null pointer.
template <typename W> W *as(QWidget *w)
{
    auto *t = qobject_cast<W *>(w);
    if (!t)
        throw std::runtime_error("unexpected control");
    return t;
}

// Replaces a line edit's whole content the way a user would, so the window's edit handlers react
// as they do to real typing.
void type(QWidget *w, const QString &text)
{
    auto *e = as<QLineEdit>(w);
    // Any character at or above 128 sends the text down the direct path; for example "Crédit
    // Agricole" takes it because of the "é".
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (!ascii) { // the key helper types ASCII only
        // setText alone does not emit textEdited, so the signal is emitted by hand to start the
        // same edit handling that keystrokes would.
        e->setText(text);
        emit e->textEdited(text);
        return;
    }
    // Selecting first makes the typed keys replace the current text instead of adding to it.
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Fixture for the settings window; a test puts all of its checks inside the step it passes to run.
class ParamWindow : public ParamTest {
protected:
    // Opens the window and plays `step` in it.
    void run(std::function<void(TParamForm &)> step)
    {
        // Declared before the window so the handler is queued when Affiche opens the dialog. The
        // lambda holds `step` by reference, which stays valid because Affiche returns before run
        // does.
        ui::ScriptedModals modals;
        modals.push([&](QDialog &d) { step(dynamic_cast<TParamForm &>(d)); });
        TParamForm w(fresh.md());
        w.Affiche();
        // A handler still pending would mean the window never opened modally and none of the
        // step's checks ran.
        EXPECT_EQ(modals.pending(), 0);
    }
    // Saving goes through the navigator's Post button, the same path a click by the officer takes.
    void save(TParamForm &w) { w.navigator()->click(ui::NavButton::Post); }
};

// The files' rules are saved with the settings and cancelled with them.
TEST_F(ParamWindow, filesRulesAreEditedWithTheSettings)
{
    // Row 6 of the 16 category rows is "Seniors", which starts with a certificate required and a
    // validity of 3.
    run([&](TParamForm &w) {
        QTableWidget *grid = w.rulesPage()->grid();
        ASSERT_EQ(grid->rowCount(), 16);
        EXPECT_EQ(grid->item(6, core::DossierRulesPage::Categorie)->text(), "Seniors");
        EXPECT_EQ(grid->item(6, core::DossierRulesPage::Certificat)->checkState(), Qt::Checked);
        EXPECT_TRUE(w.quitButton()->isEnabled());
        grid->item(0, core::DossierRulesPage::Photo)->setCheckState(Qt::Checked);
        // Any change to a rule puts the window in editing, and "Quitter" stays disabled until the
        // change is saved or cancelled.
        EXPECT_FALSE(w.quitButton()->isEnabled()) << "a changed rule waits for Sauver or Annuler";
        as<QSpinBox>(grid->cellWidget(6, core::DossierRulesPage::Validite))->setValue(2);
        // Cancel has to undo both kinds of cell: the check item in row 0 and the spin box in row
        // 6.
        w.navigator()->click(ui::NavButton::Cancel);
        EXPECT_EQ(grid->item(0, core::DossierRulesPage::Photo)->checkState(), Qt::Unchecked);
        EXPECT_EQ(as<QSpinBox>(grid->cellWidget(6, core::DossierRulesPage::Validite))->value(), 3);

        as<QComboBox>(grid->cellWidget(0, core::DossierRulesPage::Questionnaire))->setCurrentIndex(0);
        as<QSpinBox>(grid->cellWidget(6, core::DossierRulesPage::Validite))->setValue(2);
        save(w);
        EXPECT_TRUE(w.quitButton()->isEnabled());
        w.quitButton()->click();
    });
    // Reopening makes the reads below come from the store and not from tables the window left
    // open.
    fresh.reopen();
    const QList<data::RegleDossier> stored = data::reglesParCategorie(fresh.md());
    EXPECT_EQ(stored.at(0).questionnaire, data::Questionnaire::Jamais);
    EXPECT_EQ(stored.at(6).validite, 2);
    // The photo tick was cancelled earlier, so only the questionnaire and validity changes reach
    // the store.
    EXPECT_FALSE(stored.at(0).photo);
    run([&](TParamForm &w) {
        // "ReglesDepart" puts the starting rules back; once saved, row 6's validity is 3 again.
        as<QPushButton>(w.findChild<QPushButton *>("ReglesDepart"))->click();
        save(w);
        w.quitButton()->click();
    });
    EXPECT_EQ(data::reglesParCategorie(fresh.md()).at(6).validite, 3);
}

TEST_F(ParamWindow, typedValuesAreKeptAcrossARestart)
{
    run([&](TParamForm &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Paramètrage de Corvane"));
        // Before anything is typed there is nothing to post, so Post starts disabled.
        EXPECT_FALSE(w.navigator()->button(ui::NavButton::Post)->isEnabled());
        type(w.control(QStringLiteral("Proprietaire")), QStringLiteral("Volants; de Rennes"));
        EXPECT_FALSE(w.quitButton()->isEnabled()) << "editing";
        EXPECT_TRUE(w.navigator()->button(ui::NavButton::Post)->isEnabled());
        type(w.control(QStringLiteral("Prix 21")), QStringLiteral("87.5"));
        // The "é" sends this through the setText path of `type`, and the text must still arrive
        // intact after the restart.
        type(w.control(QStringLiteral("Compte 1")), QStringLiteral("Crédit Agricole"));
        auto *nombre = as<QSpinBox>(w.control(QStringLiteral("Nombre")));
        // setValue clamps to the spin box's range, and 9 is read back as 5 after the restart.
        nombre->setValue(9); // the up-down's bounds hold
        auto *bureau = as<QSpinBox>(w.control(QStringLiteral("Pourcentage bureau")));
        // Two steps up from the starting value are read back as 10.
        bureau->stepUp();
        bureau->stepUp();
        save(w);
        EXPECT_TRUE(w.quitButton()->isEnabled());
        w.quitButton()->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Closing the window also closes the parameters table.
    EXPECT_FALSE(param()->isActive());
    fresh.reopen();
    EXPECT_EQ(setting(QStringLiteral("Proprietaire")).toString(), QStringLiteral("Volants de Rennes"));
    EXPECT_DOUBLE_EQ(setting(QStringLiteral("Prix 21")).toDouble(), 87.5);
    EXPECT_EQ(setting(QStringLiteral("Compte 1")).toString(), QStringLiteral("Crédit Agricole"));
    EXPECT_EQ(setting(QStringLiteral("Nombre")).toInt(), 5);
    EXPECT_EQ(setting(QStringLiteral("Pourcentage bureau")).toInt(), 10);
}

// "Sauver" renames the account in the records in its own transaction: a
// program stopped before the window closes leaves no record on the old name.
TEST_F(ParamWindow, aRenamedAccountReachesTheRecordsWithTheSaveItself)
{
    {
        // One receipt booked on "Compte courant", so there is a record for the account rename to
        // reach.
        data::Record entry(fresh.session().definition(QStringLiteral("Recettes")));
        entry.setValue(QStringLiteral("Date"), QDate(2024, 10, 1));
        entry.setValue(QStringLiteral("Poste"), QStringLiteral("Buvette"));
        entry.setValue(QStringLiteral("Libelle"), QStringLiteral("Gâteaux"));
        entry.setValue(QStringLiteral("Compte"), QStringLiteral("Compte courant"));
        entry.setValue(QStringLiteral("Genre"), QStringLiteral("Recette"));
        entry.setValue(QStringLiteral("Montant recette"), 12.0);
        entry.setValue(QStringLiteral("Montant depense"), 0.0);
        entry.setValue(QStringLiteral("Num"), 1);
        entry.setValue(QStringLiteral("Nom du payeur"), QStringLiteral("MARTIN"));
        data::saveRecord(fresh.session(), entry);
    }
    // The program's renamer lives above this folder; this one renames the receipts.
    core::setAccountRenamer(
        [](data::ModuleData &md, const std::array<QString, 6> &before, const std::array<QString, 6> &after) {
            for (data::Record &r : data::Query(md.session(), QStringLiteral("Recettes"))
                                       .where(QStringLiteral("Compte"), before[1])
                                       .records()) {
                r.setValue(QStringLiteral("Compte"), after[1]);
                data::saveRecord(md.session(), r);
            }
        });
    auto accountOfTheEntry = [](data::Session &s) {
        return data::Query(s, QStringLiteral("Recettes")).records().front().value(QStringLiteral("Compte"));
    };
    // Read while the window is still open: a program stopped before closing it
    // finds the records renamed with the settings.
    QVariant renamed;
    run([&](TParamForm &w) {
        type(w.control(QStringLiteral("Compte 1")), QStringLiteral("Banque Postale"));
        save(w);
        // Read before the window closes: the record already carries the new name, so the rename
        // was committed by the save and not by leaving.
        renamed = accountOfTheEntry(fresh.session());
        w.quitButton()->click();
    });
    // Removing the renamer keeps it from acting in later tests.
    core::setAccountRenamer({});
    EXPECT_EQ(renamed.toString(), QStringLiteral("Banque Postale"));
    fresh.reopen();
    EXPECT_EQ(setting(QStringLiteral("Compte 1")).toString(), QStringLiteral("Banque Postale"));
    EXPECT_EQ(accountOfTheEntry(fresh.session()).toString(), QStringLiteral("Banque Postale"));
}

TEST_F(ParamWindow, threeCashAccountsAreRefusedAndTheWindowStaysOpen)
{
    // Messages are scripted before run so the error raised by the save is recorded rather than
    // shown.
    ui::ScriptedMessages messages;
    run([&](TParamForm &w) {
        w.tabs()->setCurrentIndex(0);
        // Another account is already marked, so ticking accounts 1 and 3 asks for more than the
        // allowed two.
        as<QCheckBox>(w.control(QStringLiteral("Typecompte1")))->click();
        type(w.control(QStringLiteral("Compte 3")), QStringLiteral("Buvette"));
        as<QCheckBox>(w.control(QStringLiteral("Typecompte3")))->click();
        save(w);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
        EXPECT_TRUE(
            messages.texts()[0].startsWith(QStringLiteral("Vous ne pouvez pas désigner plus de 2 comptes")));
        // A refusal switches the window to the accounts tab, where the wrong entry is.
        EXPECT_EQ(w.tabs()->currentIndex(), w.comptesTab());
        EXPECT_TRUE(param()->isEditing()) << "nothing typed is lost";

        // Escape while editing warns and keeps the window.
        messages.clear();
        // Escape with an unsaved edit only warns, with a single Yes button, and keeps the window
        // open.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(ui::BaseWindow::PendingEditWarning)});
        EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons(ui::Button::Yes));
        EXPECT_TRUE(w.isVisible());

        // Clicking account 1's box again brings the count back to two, so this save is accepted.
        as<QCheckBox>(w.control(QStringLiteral("Typecompte1")))->click();
        save(w);
        EXPECT_FALSE(param()->isEditing());
        // With nothing left to save, Escape closes the window.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(setting(QStringLiteral("Compte 3")).toString(), QStringLiteral("Buvette"));
}

// The club's IBAN is checked as it is saved: a wrong check digit is refused
// in French and nothing typed is lost.
TEST_F(ParamWindow, aWrongIbanIsRefusedWithItsReason)
{
    ui::ScriptedMessages messages;
    run([&](TParamForm &w) {
        type(w.control(QStringLiteral("IBAN")), QStringLiteral("FR7730006000011234567890189"));
        save(w);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Les chiffres de contrôle de cet IBAN")));
        EXPECT_EQ(w.tabs()->currentIndex(), w.comptesTab());
        EXPECT_TRUE(param()->isEditing());
        // Grouped with spaces it is accepted and stored exactly as typed, spaces included.
        type(w.control(QStringLiteral("IBAN")), QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));
        type(w.control(QStringLiteral("BIC")), QStringLiteral("AGRIFRPP"));
        save(w);
        EXPECT_FALSE(param()->isEditing());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(setting(QStringLiteral("IBAN")).toString(),
              QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));
}

// Settings stored wrong by other means are caught on leaving.
TEST_F(ParamWindow, leavingChecksTheStoredAccounts)
{
    {
        // Written straight to the table, outside the window, so only the check on leaving can
        // catch the blank account 2.
        data::OpenedTable p(param());
        p->first();
        p->edit();
        p->setValue(QStringLiteral("Compte 2"), QVariant());
        p->setValue(QStringLiteral("Typecompte2"), false);
        p->post();
    }
    ui::ScriptedMessages messages;
    run([&](TParamForm &w) {
        // Leaving shows the same-name message, keeps the window open and switches to the accounts
        // tab.
        w.quitButton()->click();
        EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(core::sameNameMessage())});
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.tabs()->currentIndex(), w.comptesTab());
        // Naming account 2 clears the fault, so the save and then the quit go through.
        type(w.control(QStringLiteral("Compte 2")), QStringLiteral("CAISSE"));
        save(w);
        w.quitButton()->click();
        EXPECT_FALSE(w.isVisible());
    });
}

TEST_F(ParamWindow, townFinderEraserAndLogo)
{
    // A real PNG and a text file that is not a picture, both in a temporary folder removed at the
    // end of the test.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(png));
    const QString notPicture = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(notPicture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une image");
    }

    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;
    // File-dialog answers are used in order: the first "ChargerLogo" click gets the text file, the
    // second gets the PNG.
    dialogs.answer(notPicture);
    dialogs.answer(png);
    run([&](TParamForm &w) {
        // No finder installed: the officer is told, nothing changes.
        core::setTownFinder({});
        // With no finder installed the officer is told and no edit starts.
        w.button(QStringLiteral("VilleClub"))->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                        "La liste des villes et des codes postaux n'est pas disponible.")});
        EXPECT_FALSE(param()->isEditing());

        QString asked;
        // The fake finder records the town it was given and always answers 35000 Rennes.
        core::setTownFinder([&](QWidget *, const QString &ville) {
            asked = ville;
            return std::optional<core::FoundTown>({QStringLiteral("35000"), QStringLiteral("Rennes")});
        });
        w.button(QStringLiteral("VilleLigue"))->click();
        // The league's town starts empty, so the finder is given an empty string.
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(param()->asString(QStringLiteral("LigueCodePostal")), QStringLiteral("35000"));
        EXPECT_EQ(param()->asString(QStringLiteral("LigueVille")), QStringLiteral("Rennes"));
        // The town already there, chosen again: nothing to save, "&Quitter" stays.
        save(w);
        // Choosing the town again passes the current "Rennes" to the finder. The answer equals
        // what is stored, so no edit starts and "Quitter" stays enabled.
        w.button(QStringLiteral("VilleLigue"))->click();
        core::setTownFinder({});
        EXPECT_EQ(asked, QStringLiteral("Rennes"));
        EXPECT_FALSE(param()->isEditing());
        EXPECT_TRUE(w.quitButton()->isEnabled());
        // The postal code cannot be typed; it only changes through the finder.
        EXPECT_TRUE(as<QLineEdit>(w.control(QStringLiteral("LigueCodePostal")))->isReadOnly());

        type(w.control(QStringLiteral("Tel")), QStringLiteral("02 99 00 11 22"));
        w.button(QStringLiteral("EffacerTel"))->click();
        // The eraser leaves Tel null, not an empty string.
        EXPECT_TRUE(param()->isNull(QStringLiteral("Tel")));

        messages.clear();
        w.button(QStringLiteral("ChargerLogo"))->click();
        // The text file brings one message, and the logo is not changed.
        EXPECT_EQ(messages.texts().size(), 1) << "not a picture";
        w.button(QStringLiteral("ChargerLogo"))->click();
        EXPECT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[0].caption, QStringLiteral("Charger une image"));
        EXPECT_TRUE(dialogs.asked()[0].filter.contains(QStringLiteral("*.png")));
        save(w);
        w.quitButton()->click();
    });
    data::OpenedTable p(param());
    // The stored logo bytes must load back as a picture.
    EXPECT_FALSE(QImage::fromData(p->asBytes(QStringLiteral("Logo"))).isNull());
    EXPECT_EQ(p->asString(QStringLiteral("LigueVille")), QStringLiteral("Rennes"));
}

class Wizard : public ParamTest {
protected:
    void SetUp() override
    {
        ParamTest::SetUp();
        data::appFolders().setRoot(fresh.dir());
    }
    void TearDown() override { data::appFolders().setRoot(QString()); }

    // Presses "Suivant" `times` times; on the last page that button reads "&Terminer", so one more
    // press finishes the wizard.
    static void next(TAcceuilForm &w, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            w.nextButton()->click();
    }
};

TEST_F(Wizard, pagesFollowEachOtherWithTheirTexts)
{
    TAcceuilForm w(fresh.md());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Assistant de paramétrage de Corvane"));
    // Titles count pages from 1, while page() counts from 0: after three presses page() is 3 and
    // the title says "Etape 4 / 6".
    EXPECT_EQ(w.pageTitle(), QStringLiteral("Etape 1 / 6  -  Bienvenue"));
    EXPECT_FALSE(w.previousButton()->isEnabled());
    next(w, 3);
    EXPECT_EQ(w.pageTitle(), QStringLiteral("Etape 4 / 6  -  Caractéristiques des comptes du club"));
    EXPECT_TRUE(w.comment().startsWith(QStringLiteral("Pour effectuer votre comptabilité")));
    EXPECT_TRUE(w.previousButton()->isEnabled());
    next(w, 2);
    EXPECT_EQ(w.page(), 5);
    // On page index 5, the sixth and last, the next button turns into "&Terminer"; going back
    // gives it its usual text again.
    EXPECT_EQ(w.nextButton()->text(), QStringLiteral("&Terminer"));
    w.previousButton()->click();
    EXPECT_EQ(w.nextButton()->text(), QStringLiteral("  &Suivant  >"));
}

TEST_F(Wizard, accountsPageStopsOnAMissingBalance)
{
    ui::ScriptedMessages messages;
    TAcceuilForm w(fresh.md());
    next(w, 3);
    // Clearing one balance on the accounts page makes "Suivant" stop there, with a message naming
    // that account.
    w.setText(QStringLiteral("balance:2"), QString());
    next(w);
    EXPECT_EQ(w.page(), 3);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "Vous devez mettre le solde de fin de saison dernière\npour le compte CAISSE")});
    // A comma decimal with a minus sign is accepted, and the wizard moves on to page 4.
    w.setText(QStringLiteral("balance:2"), QStringLiteral("-12,30"));
    next(w);
    EXPECT_EQ(w.page(), 4);
}

TEST_F(Wizard, completedWizardWritesTheClubAndEndsTheFirstRun)
{
    ui::ScriptedModals modals;
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TAcceuilForm &>(d);
        EXPECT_TRUE(w.welcome()->toPlainText().startsWith(QStringLiteral("Bienvenue dans Corvane")));
        EXPECT_TRUE(w.welcome()->isReadOnly());
        next(w);
        w.setText(QStringLiteral("Proprietaire"), QStringLiteral("Volants de Rennes"));
        w.setText(QStringLiteral("Tel"), QStringLiteral("0299001122"));
        w.setText(QStringLiteral("Departement"), QStringLiteral("35"));
        next(w, 2);
        w.setText(QStringLiteral("balance:1"), QStringLiteral("-150"));
        next(w, 2);
        w.setText(QStringLiteral("team:1"), QStringLiteral("Rennes 1"));
        next(w);
    });
    TAcceuilForm w(fresh.md());
    // Affiche returns true only when the wizard finished and wrote the club.
    EXPECT_TRUE(w.Affiche());
    fresh.reopen();
    // The finished wizard ends the first run.
    EXPECT_FALSE(setting(QStringLiteral("Premiere fois")).toBool());
    EXPECT_EQ(setting(QStringLiteral("Proprietaire")).toString(), QStringLiteral("Volants de Rennes"));
    EXPECT_EQ(setting(QStringLiteral("Tel")).toString(), QStringLiteral("02-99-00-11-22"));
    EXPECT_EQ(setting(QStringLiteral("Departement")).toString(), QStringLiteral("35"));
    const auto expenses = openings(QStringLiteral("Depenses"));
    ASSERT_EQ(expenses.size(), 1u);
    EXPECT_DOUBLE_EQ(expenses[0].montant, 150.0);
    EXPECT_EQ(count(QStringLiteral("Equipes")), 1);
}

TEST_F(Wizard, cancellingAsksAndWritesNothing)
{
    // The data folder's own welcome text is the one shown.
    {
        // The wizard shows this file's text unchanged, trailing newline included.
        QFile f(QDir(fresh.dir()).filePath(QStringLiteral("Acceuil.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Bonjour le club\n");
    }
    ui::ScriptedMessages messages;
    messages.answer(ui::Button::No);
    messages.answer(ui::Button::Yes);
    ui::ScriptedModals modals;
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TAcceuilForm &>(d);
        EXPECT_EQ(w.welcome()->toPlainText(), QStringLiteral("Bonjour le club\n"));
        next(w);
        w.setText(QStringLiteral("Proprietaire"), QStringLiteral("Volants de Rennes"));
        QTest::keyClick(&w, Qt::Key_Escape); // "Non": stays
        EXPECT_TRUE(w.isVisible());
        w.cancelButton()->click(); // "Oui"
        EXPECT_FALSE(w.isVisible());
    });
    TAcceuilForm w(fresh.md());
    // A cancelled wizard returns false, leaves the first run pending and stores nothing that was
    // typed.
    EXPECT_FALSE(w.Affiche());
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Etes-vous sûr de vouloir quitter l'assistant de "
                                                            "paramétrage ?"),
                                             QStringLiteral("Etes-vous sûr de vouloir quitter l'assistant de "
                                                            "paramétrage ?")}));
    EXPECT_TRUE(setting(QStringLiteral("Premiere fois")).toBool());
    EXPECT_TRUE(setting(QStringLiteral("Proprietaire")).isNull());
}

} // namespace

namespace {

// A refused write keeps the wizard open on its last page, the first run
// still to come, and says why.
TEST_F(Wizard, refusedWritingKeepsTheWizardOpen)
{
    data::Table *equipes = fresh.md().table(QStringLiteral("Equipes"));
    // Every post to "Equipes" fails with a key violation, which makes the wizard's final write
    // fail.
    const int hook = equipes->addHook(data::Table::Event::BeforePost,
                                      [](data::Table &) { throw data::KeyViolation("Equipes"); });
    ui::ScriptedMessages messages;
    TAcceuilForm w(fresh.md());
    next(w, 5);
    w.setText(QStringLiteral("team:1"), QStringLiteral("Rennes 1"));
    // The last press tries to write. The hook is removed right after it, so it only ever fails the
    // wizard's own write.
    next(w);
    equipes->removeHook(hook);
    EXPECT_EQ(w.page(), 5);
    // The key violation reaches the officer as the usual duplicate-record message.
    EXPECT_EQ(messages.texts(),
              QStringList{
                  QStringLiteral("Impossible de valider ce nouvel\nenregistrement, car il existe déjà  !")});
    // Nothing is kept after the refusal: the first run is still pending and no opening reached
    // "Recettes".
    EXPECT_TRUE(setting(QStringLiteral("Premiere fois")).toBool());
    EXPECT_TRUE(openings(QStringLiteral("Recettes")).empty());
}

} // namespace

namespace {

// A double click on a list opens the list editor; the list then shows the
// edited entries and keeps what it showed.
TEST_F(ParamTest, wizardListsRefillAfterTheListEditor)
{
    // The stub editor adds one bank to the table it is given and reports that the list changed.
    ui::setListEditor([](data::Table &t, QWidget *) {
        data::OpenedTable list(&t);
        list->append();
        list->setValue(QStringLiteral("Nom"), QStringLiteral("Banque du Volant"));
        list->post();
        return true;
    });
    // The choice starts with one blank entry, so any bank the list editor adds lands at index 1 or
    // later.
    core::ReferenceChoice banques(fresh.md().table(QStringLiteral("NomBanque")), {QString()});
    EXPECT_EQ(banques.findText(QStringLiteral("Banque du Volant")), -1);
    EXPECT_EQ(banques.itemText(0), QString());
    // Set before the double click to check that refilling the list keeps what was shown.
    banques.setShownText(QStringLiteral("Ancienne banque"));
    emit banques.doubleClicked();
    ui::setListEditor({});
    EXPECT_GE(banques.findText(QStringLiteral("Banque du Volant")), 1);
    EXPECT_EQ(banques.shownText(), QStringLiteral("Ancienne banque"));
    // The choice does not leave the table open after refilling from it.
    EXPECT_FALSE(fresh.md().table(QStringLiteral("NomBanque"))->isActive());
}

} // namespace
