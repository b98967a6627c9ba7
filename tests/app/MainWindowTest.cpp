/*
 * Drives the main window, TQuarvelForm, over the FreshData folder: first start, login, rights,
 * module logging, quitting and the preview switch. Dialogs are answered by ScriptedModals and
 * message boxes by ScriptedMessages. Their handlers and answers are queued before the code that
 * opens those windows, and they are used in order. Two further tests cover the help. One scans the
 * sources for every help context and checks that each has its page. The other checks that a
 * HelpWindow stays usable above an application-modal dialog.
 */
#include "app/HelpWindow.h"
#include "app/MainWork.h"
#include "app/Startup.h"
#include "app/TQuarvelForm.h"
#include "core/users/Login.h"
#include "core/users/Profiles.h"
#include "core/users/Rights.h"
#include "core/users/TLoginForm.h"
#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using app::Cmd;

namespace {

class MainWindow : public ::testing::Test {
protected:
    // Points the app folders at this test's fresh data and removes the "Utilisateur" settings
    // group, so a value stored there by an earlier test does not carry over.
    void SetUp() override
    {
        data::appFolders().setRoot(d.dir());
        QSettings().remove("Utilisateur");
    }
    // currentRights() returns assignable global state, so each test leaves it set to all rights
    // for the next one.
    void TearDown() override { core::currentRights() = core::Rights::all(); }

    // The login window's part: type the password and press "Valider".
    static void typePassword(ui::ScriptedModals &modals, const QString &password)
    {
        // The handler runs on the next modal dialog. Because it casts to TLoginForm by reference,
        // any other first dialog throws std::bad_cast.
        modals.push([password](QDialog &dialog) {
            auto &login = dynamic_cast<core::TLoginForm &>(dialog);
            login.password()->setText(password);
            for (QPushButton *b : login.findChildren<QPushButton *>()) {
                // Buttons are matched on their text including the & mnemonic marker.
                if (b->text() == "&Valider")
                    b->click();
            }
        });
    }

    // Reads the last row of the Mouchard table as "Module|Type sortie", for example "Saisie des
    // joueurs|ANORMALE".
    QString lastModule()
    {
        data::OpenedTable m(d.md().table("Mouchard"));
        m->last();
        return m->asString("Module") + "|" + m->asString("Type sortie");
    }

    test::FreshData d;
};

TEST_F(MainWindow, firstStartSeedsTheDataAsksTheLoginAndShowsTheSeason)
{
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    // An empty password answers the first login, which the test expects to succeed on the
    // delivered Administrateur profile.
    typePassword(modals, QString());
    app::TQuarvelForm main(d.md());
    ASSERT_TRUE(main.InitialiseApplication());
    // The expected title uses the same year computation with a callback that returns false. For
    // example, a result of 2011 gives "Saison 2010-2011".
    const int year = app::determineAnneeCourante(QDate::currentDate(), [] { return false; });
    EXPECT_EQ(main.windowTitle(), QString("Corvane  -  Saison %1-%2").arg(year - 1).arg(year));
    EXPECT_EQ(main.profile(), "Administrateur.pfl");
    // A club not yet described: the wizard follows the login; left without
    // completing it, it comes back at the next start.
    EXPECT_EQ(modals.shown(),
              (QStringList{"Prise en compte de votre profil", "Assistant de paramétrage de Corvane"}));
    // premiereFois stays set because the wizard was left without being completed.
    EXPECT_TRUE(data::parametres().premiereFois);
    EXPECT_TRUE(QFile::exists(data::appFolders().profils() + "/Administrateur.pfl"));
    for (const QString &dir : data::appFolders().workingFolders())
        EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
    EXPECT_EQ(lastModule(), "Assistant paramétrage|Normale");
    EXPECT_TRUE(main.action(Cmd::Previsualisation)->isChecked());
    EXPECT_TRUE(main.action(Cmd::Quitter)->isEnabled());
    EXPECT_TRUE(main.action(Cmd::Postes)->isEnabled());
    EXPECT_TRUE(main.action(Cmd::BilanPostes)->isEnabled());
    EXPECT_TRUE(main.action(Cmd::Convocations)->isEnabled());
    EXPECT_TRUE(main.action(Cmd::Equipes)->isEnabled());
    EXPECT_TRUE(main.action(Cmd::Clubs)->isEnabled());

    // Quitting adds no new Mouchard entry, so the last one is still the wizard's.
    main.quitPath();
    EXPECT_TRUE(main.quitting());
    EXPECT_EQ(lastModule(), "Assistant paramétrage|Normale");
}

// The measured start-up ends where the login would open, having done every
// step before it, and leaves the data as a normal end does.
TEST_F(MainWindow, measuredStartEndsBeforeTheLogin)
{
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    app::TQuarvelForm main(d.md());
    // With this switch, start-up shows no modal window, sets quitting, and still loads a season
    // into the parameters.
    main.setEndBeforeLogin(true);
    ASSERT_TRUE(main.InitialiseApplication());
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(main.quitting());
    EXPECT_FALSE(data::parametres().saison.isEmpty());
}

TEST_F(MainWindow, threeWrongPasswordsEndTheProgram)
{
    QDir().mkpath(data::appFolders().profils());
    core::ProfileFiles::ensureDelivered(data::appFolders().profils());
    auto rows = core::ProfileFiles::read(data::appFolders().profils() + "/Administrateur.pfl");
    // The first row's options now hold the hash of "secret", so the "faux" attempts below fail.
    rows[0].options = core::hashPassword("secret");
    core::ProfileFiles::write(data::appFolders().profils() + "/Administrateur.pfl", rows);
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    QStringList attempts;
    bool closedAfterThird = false;
    modals.push([&](QDialog &dialog) {
        auto &login = dynamic_cast<core::TLoginForm &>(dialog);
        // All three attempts run inside one modal handler. The attempts label is read only after
        // the first two, because the third rejects and hides the dialog.
        for (int k = 0; k < 3; ++k) {
            login.password()->setText("faux");
            QTest::keyClick(login.password(), Qt::Key_Return);
            if (k < 2)
                attempts << login.attempts()->text();
        }
        closedAfterThird = dialog.result() == QDialog::Rejected && !dialog.isVisible();
    });
    app::TQuarvelForm main(d.md());
    EXPECT_FALSE(main.InitialiseApplication());
    EXPECT_TRUE(main.quitting());
    EXPECT_EQ(attempts, (QStringList{QString::fromUtf8("Deuxième tentative ..."),
                                     QString::fromUtf8("Troisième et dernière tentative ...")}));
    EXPECT_TRUE(closedAfterThird);
}

TEST_F(MainWindow, rightsLettersGreyTheirMenusAndToolButtons)
{
    app::TQuarvelForm main(d.md());
    // Handlers are set so that these commands have something to run, and only the rights decide
    // whether they are greyed.
    for (Cmd c : {Cmd::Compta, Cmd::Bilan, Cmd::GestionProfils, Cmd::Joueurs})
        main.setHandler(c, [] {});
    auto rows = core::administratorProfileRows();
    // Clearing tous on row 19 and marking visualisation greys GestionProfils only; Compta and
    // Bilan stay enabled.
    rows[19].tous.clear();
    rows[19].visualisation = "X";
    main.applyRights(core::Rights::fromRows(rows));
    EXPECT_TRUE(main.action(Cmd::Compta)->isEnabled());
    EXPECT_FALSE(main.action(Cmd::GestionProfils)->isEnabled());
    EXPECT_TRUE(main.action(Cmd::Bilan)->isEnabled());

    rows[24].tous.clear();
    // Marking aucun on row 24 greys Bilan in both the menu and its tool button, while Comptabilite
    // stays enabled.
    rows[24].aucun = "X";
    main.applyRights(core::Rights::fromRows(rows));
    EXPECT_FALSE(main.action(Cmd::Bilan)->isEnabled());
    EXPECT_FALSE(main.toolButton("Bilan")->isEnabled());
    EXPECT_TRUE(main.toolButton("Comptabilite")->isEnabled());

    // Restoring all rights enables both again. Exporter stays grey whatever the rights are.
    main.applyRights(core::Rights::all());
    EXPECT_TRUE(main.action(Cmd::GestionProfils)->isEnabled());
    EXPECT_TRUE(main.toolButton("Bilan")->isEnabled());
    EXPECT_FALSE(main.toolButton("Exporter")->isEnabled()); // no window behind it yet
}

TEST_F(MainWindow, aModuleIsRecordedAbnormalWhileItsWindowIsOpen)
{
    app::seedFirstRun(d.md(), QDate(2010, 8, 15), {});
    app::TQuarvelForm main(d.md());
    QString during;
    // The callback runs while the module is open: the entry reads ANORMALE during the call and
    // Normale once it returns.
    main.openModule(Cmd::Joueurs, [&] { during = lastModule(); });
    EXPECT_EQ(during, "Saisie des joueurs|ANORMALE");
    EXPECT_EQ(lastModule(), "Saisie des joueurs|Normale");
}

TEST_F(MainWindow, escapeAnsweredNoDoesNothing)
{
    app::TQuarvelForm main(d.md());
    ui::ScriptedMessages messages;
    // The answer is queued before the key press. Escape asks Yes/No, and No leaves the window
    // running.
    messages.answer(ui::Button::No);
    QTest::keyClick(&main, Qt::Key_Escape);
    ASSERT_EQ(messages.texts(), QStringList{QString::fromUtf8("Etes-vous sûr de vouloir quitter Corvane ?")});
    EXPECT_EQ(messages.shown()[0].buttons, ui::Button::Yes | ui::Button::No);
    EXPECT_FALSE(main.quitting());
}

// Quitting long after the last change of the members proposes the backup
// window; once a backup is made, quitting asks nothing.
TEST_F(MainWindow, theQuitReminderOpensTheBackupWindowAndABackupSilencesIt)
{
    app::seedFirstRun(d.md(), QDate(2010, 8, 15), {});
    data::chargeParametres(d.md());
    // The Datexpor stamp is set to a past date before a player is added; with this data, quitting
    // shows the reminder.
    d.session().exec("UPDATE _stamps SET modified='2010-03-01T10:00:00.000Z' WHERE name='Datexpor'");
    d.addPlayer("MARTIN", "Léa");
    const QString marker = data::appFolders().sauvegarde() + "/Sauvegarde.ini";
    {
        app::TQuarvelForm main(d.md());
        ui::ScriptedMessages messages;
        // Answers are used in order: first the reminder, then the confirmation the backup window
        // asks after SauveBtn is clicked.
        messages.answer(ui::Button::Yes); // the reminder
        messages.answer(ui::Button::Yes); // "Confirmez-vous la sauvegarde sur ..."
        ui::ScriptedModals modals;
        modals.push([](QDialog &w) { w.findChild<QToolButton *>("SauveBtn")->click(); });
        main.quitPath();
        ASSERT_FALSE(messages.texts().isEmpty());
        // The reminder is compared after withLineBreaks, as the message box shows it.
        EXPECT_EQ(messages.texts()[0], ui::withLineBreaks(app::backupReminderText(5)));
        EXPECT_EQ(modals.shown(), QStringList{"Sauvegarde des données"});
        EXPECT_TRUE(QFile::exists(marker));
    }
    // A new window on the same data, with the marker file now present, quits without asking
    // anything.
    app::TQuarvelForm again(d.md());
    ui::ScriptedMessages messages;
    again.quitPath();
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(MainWindow, thePreviewSwitchIsStoredAtOnce)
{
    app::seedFirstRun(d.md(), QDate(2010, 8, 15), {});
    data::chargeParametres(d.md());
    app::TQuarvelForm main(d.md());
    // Triggering the action unticks the preview, and the change is expected in both the Param
    // table and parametres() without any further save.
    main.action(Cmd::Previsualisation)->trigger();
    data::OpenedTable param(d.md().table("Param"));
    EXPECT_FALSE(param->asBool("Previsualisation"));
    EXPECT_FALSE(data::parametres().previsualisation);
}

// The parameters window (or the wizard) stores another preview switch: once
// the settings are reloaded, the menu's tick says what the reports do.
TEST_F(MainWindow, thePreviewTickFollowsTheSettingsReloadedAfterAWindow)
{
    app::seedFirstRun(d.md(), QDate(2010, 8, 15), {});
    data::chargeParametres(d.md());
    app::TQuarvelForm main(d.md());
    // The tick is first aligned with the loaded settings, so the test starts from a checked state.
    main.action(Cmd::Previsualisation)->setChecked(data::parametres().previsualisation);
    ASSERT_TRUE(main.action(Cmd::Previsualisation)->isChecked());
    auto storePreview = [this](bool on) {
        data::OpenedTable param(d.md().table("Param"));
        param->first();
        param->edit();
        param->setValue("Previsualisation", on);
        param->post();
    };
    // The parameters window is replaced by a callback that writes Previsualisation. After the
    // trigger, the settings are reloaded and the tick follows the stored value.
    main.registerParametrage([&] { storePreview(false); });
    main.action(Cmd::Parametrage)->trigger();
    EXPECT_FALSE(data::parametres().previsualisation);
    EXPECT_FALSE(main.action(Cmd::Previsualisation)->isChecked());

    main.registerParametrage([&] { storePreview(true); });
    main.action(Cmd::Parametrage)->trigger();
    EXPECT_TRUE(main.action(Cmd::Previsualisation)->isChecked());
}

// Every help context the program uses has its page: the numbers passed to
// showHelp() and setHelpContext(), the windows' HelpContext constants and the
// list windows' helpContext. 0 is no context: F1 shows the contents.
TEST(HelpPages, existForEveryContextTheWindowsOpen)
{
    // Group 1 captures the number in showHelp( or setHelpContext( calls, and group 2 the number in
    // helpContext or HelpContext assignments. Only literal digits match, so a context passed
    // through a variable is not checked.
    const QRegularExpression use(
        QStringLiteral("(?:showHelp|setHelpContext)\\(\\s*(\\d+)|[Hh]elpContext\\s*=\\s*(\\d+)"));
    QDirIterator it(QStringLiteral(CORVANE_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    QSet<int> contexts;
    while (it.hasNext()) {
        const QString path = it.next();
        // Build, test and bench folders are skipped so that their numbers are not counted.
        if (path.contains("/build") || path.contains("/tests/") || path.contains("/bench/"))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = use.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // Only one of the two groups matched; its digits give the context.
            const int context = (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1)).toInt();
            if (context == 0)
                continue;
            contexts.insert(context);
            EXPECT_TRUE(app::HelpWindow::hasPage(context))
                << "context " << context << " in " << path.toStdString();
        }
    }
    // The windows of the settings, the members and the towns at least.
    for (int context : {1, 16, 21, 25, 211, 251, 252})
        EXPECT_TRUE(contexts.contains(context)) << context;
}

// A help opened above a modal window takes clicks (the modal window blocks
// every other window), and Escape closes the help, not the window under it.
TEST(HelpWindow, isUsableAboveAModalWindowAndEscapeClosesOnlyTheHelp)
{
    QDialog list;
    list.setWindowTitle("Saisie des joueurs");
    // Application-modal, so the list blocks other windows, which is what the help must overcome.
    list.setWindowModality(Qt::ApplicationModal);
    list.show();
    QPointer<app::HelpWindow> help = new app::HelpWindow;
    // Opens page 21 with the list passed alongside, and the shown source is expected to end in
    // "21.html".
    help->showContext(21, &list);
    ASSERT_TRUE(help->isVisible());
    EXPECT_TRUE(help->currentSource().endsWith("21.html"));

    QPushButton *close = nullptr;
    for (QPushButton *b : help->findChildren<QPushButton *>())
        if (b->text() == "&Fermer")
            close = b;
    ASSERT_NE(close, nullptr);
    // Through the window system, where a modal window's blocking applies.
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, close->mapTo(help, close->rect().center()));
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(list.isVisible());

    help->showContext(211, &list);
    // Escape must hide only the help, which is shown again here on page 211.
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(list.isVisible());
    delete help;
}

} // namespace
