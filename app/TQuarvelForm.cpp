/*
 * Runs the program's main window. Menus come from menuEntries and tool buttons from toolEntries,
 * all disabled until setHandler gives their command a handler. The subsystems' registerCommands
 * add their windows through addWindow and setHandler. The first show defers InitialiseApplication,
 * which prepares folders, checks and seeds the data, loads the settings, applies the rights, then
 * asks for the login. openModule wraps every window with the tell-tale entries, the wait cursor,
 * error boxes and an optional follow-up step. The program is left only through quitPath, which
 * sets quitting_ so that closeEvent accepts.
 */
#include "app/TQuarvelForm.h"

#include "app/BackgroundMusic.h"
#include "app/MainBackground.h"
#include "app/MainWork.h"
#include "app/ProgramIcon.h"
#include "app/Startup.h"
#include "app/TAusujetde.h"
#include "app/TellTale.h"
#include "core/CoreCommands.h"
#include "core/params/TAcceuilForm.h"
#include "core/users/Login.h"
#include "core/users/Profiles.h"
#include "core/users/Rights.h"
#include "core/users/TChgMotdepasse.h"
#include "core/users/TLoginForm.h"
#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "competition/CompetitionCommands.h"
#include "equipment/EquipmentCommands.h"
#include "letters/LettersCommands.h"
#include "exchange/ExchangeCommands.h"
#include "finances/ui/FinancesCommands.h"
#include "members/MembersCommands.h"
#include "outputs/report/PrintSink.h"
#include "ui/Attempt.h"
#include "ui/Help.h"
#include "ui/Icons.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace corvane::app {

using ui::Messages;

namespace {

// The hourglass shows while a module prepares its data, and goes as soon
// as the module's window appears (or the module ends).
class WaitCursor : public QObject {
public:
    // The filter is installed on the whole application, so the first dialog shown anywhere ends
    // the hourglass.
    explicit WaitCursor(bool on)
        : on_(on)
    {
        if (on_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            qApp->installEventFilter(this);
        }
    }
    ~WaitCursor() override { release(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a dialog's Show event ends the wait; returning false lets every event go on to its
        // target.
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched))
            release();
        return false;
    }

private:
    void release()
    {
        // on_ makes release run at most once, from the filter or from the destructor. Qt stacks
        // override cursors, so each setOverrideCursor needs exactly one restore.
        if (!on_)
            return;
        on_ = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    bool on_;
};

} // namespace

TQuarvelForm::TQuarvelForm(data::ModuleData &md, QWidget *parent)
    : QMainWindow(parent)
    , md_(md)
{
    setObjectName(QStringLiteral("QuarvelForm"));
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowIcon(programIcon());
    // The program is left through "&Quitter" only.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto *background = new MainBackground(this);
    setCentralWidget(background);
    connect(background, &MainBackground::statusText, this, [this](const QString &t) { statusMessage(t); });
    connect(background, &MainBackground::contactClicked, this, [this] { ui::showHelp(1, this); });
    // The busy cursor covers the handing of the mail link to the desktop.
    connect(background, &MainBackground::mailClicked, this, [] {
        ui::BusyCursor busy;
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:?subject=Logiciel%20Corvane%203.07")));
    });
    music_ = new BackgroundMusic(this);
    // The order matters: the tool bar looks up the actions the menus created, and setHandler
    // enables an action only if it already exists.
    buildMenus();
    buildToolBar();
    registerHandlers();
    statusBar()->setSizeGripEnabled(false);
    resize(1024, 700);
}

TQuarvelForm::~TQuarvelForm() = default;

void TQuarvelForm::buildMenus()
{
    QMenu *menu = nullptr;
    QString current;
    // A new menu starts each time the title differs from the entry before. Entries of one menu
    // must therefore be consecutive, or a second menu with the same title appears.
    for (const MenuEntry &e : menuEntries()) {
        const QString title = QString::fromUtf8(e.menu);
        if (title != current) {
            menu = menuBar()->addMenu(title);
            current = title;
        }
        QAction *a = menu->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromUtf8(e.caption));
        // An empty shortcut text leaves the item without a shortcut.
        if (*e.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        a->setCheckable(e.checkable);
        a->setEnabled(false);
        const Cmd cmd = e.cmd;
        // The handler is looked up at trigger time, so a handler set or replaced later is the one
        // called; with none, nothing happens.
        connect(a, &QAction::triggered, this, [this, cmd] {
            auto h = handlers_.value(int(cmd));
            if (h)
                h();
        });
        actions_.insert(int(e.cmd), a);
        if (e.separatorAfter)
            menu->addSeparator();
    }
}

void TQuarvelForm::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(32, 32));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolEntry &t : toolEntries()) {
        // An entry with no name stands for a separator.
        if (!t.name) {
            bar->addSeparator();
            continue;
        }
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setText(QString::fromUtf8(t.text));
        b->setToolTip(QString::fromUtf8(t.hint));
        b->setIcon(ui::icon(ui::Icon(t.icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumSize(64, 52);
        b->setEnabled(false);
        QAction *a = actions_.value(int(t.cmd));
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        // A tool button follows the enabled state of its menu item.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        bar->addWidget(b);
        toolButtons_.insert(b->objectName(), b);
    }
}

QToolButton *TQuarvelForm::toolButton(const QString &name) const
{
    return toolButtons_.value(name);
}

void TQuarvelForm::setHandler(Cmd cmd, std::function<void()> handler)
{
    // A second call for the same command replaces the earlier handler.
    handlers_.insert(int(cmd), std::move(handler));
    // Only a command that has a menu item gets something enabled.
    if (QAction *a = action(cmd))
        a->setEnabled(true);
}

void TQuarvelForm::registerHandlers()
{
    setHandler(Cmd::Quitter, [this] { quitPath(); });
    setHandler(Cmd::Musique, [this] { toggleMusic(); });
    setHandler(Cmd::Previsualisation, [this] { togglePreview(); });
    setHandler(Cmd::ChangementProfil, [this] { MenuChargerprofilClick(); });
    setHandler(Cmd::ConfigurerImprimante, [this] {
        // The printer chosen here is the one every report prints on.
        QPrintDialog dialog(&core::report::reportPrinter(), this);
        dialog.setWindowTitle(QStringLiteral("Configurer l'imprimante"));
        ui::runModal(dialog);
    });
    setHandler(Cmd::Repertoires, [this] {
        openModule(Cmd::Repertoires,
                   [this] { Messages::informationYes(workingFoldersMessage(data::appFolders()), this); });
    });
    setHandler(Cmd::DateHeure,
               [this] { Messages::informationYes(dateTimeMessage(QDateTime::currentDateTime()), this); });
    setHandler(Cmd::Aide, [this] { ui::showHelp(1, this); });
    setHandler(Cmd::ChangerMotDePasse, [this] {
        openModule(Cmd::ChangerMotDePasse, [this] {
            core::TChgMotdepasse w(md_, data::appFolders().profils(), profile_, this);
            w.Affiche();
        });
    });
    setHandler(Cmd::APropos, [this] { showAbout(); });
    setHandler(Cmd::Assistant, [this] { runWizard(); });
    // Each subsystem puts its own windows behind their menu items.
    core::registerCommands(*this);
    members::registerCommands(*this);
    finances::registerCommands(*this);
    exchange::registerCommands(*this);
    equipment::registerCommands(*this);
    letters::registerCommands(*this);
    competition::registerCommands(*this);
}

QChar TQuarvelForm::rightsLetter(Cmd cmd) const
{
    // A command with no rights row (0 or less) gets 'T'; otherwise the letter comes from the
    // current rights for that row.
    const int row = menuEntry(cmd).row;
    return row > 0 ? core::currentRights().letter(row) : QLatin1Char('T');
}

void TQuarvelForm::addWindow(Cmd cmd, Window window)
{
    // rightsLetter is evaluated when the window opens, not when it is registered, so a later
    // login's rights apply to the next opening.
    const std::function<void()> run = [this, cmd, window] { window(this, md_, rightsLetter(cmd)); };
    // These commands need a check, a follow-up or a list filled before their window; every other
    // command opens its window through openModule directly.
    switch (cmd) {
    case Cmd::CloturerSaison:
        registerSeasonClosing(run);
        break;
    case Cmd::Parametrage:
        registerParametrage(run);
        break;
    case Cmd::Restaurer:
        registerRestauration(run);
        break;
    case Cmd::Joueurs:
        registerJoueurs(run);
        break;
    case Cmd::Impayes:
    case Cmd::Certificats:
    case Cmd::Autorisations:
    case Cmd::ListeJoueurs:
        registerSelectionList(cmd, run);
        break;
    case Cmd::Etiquettes:
        registerEtiquettes(run);
        break;
    default:
        setHandler(cmd, [this, cmd, run] { openModule(cmd, run); });
        break;
    }
}

void TQuarvelForm::runWizard()
{
    openModule(
        Cmd::Assistant,
        [this] {
            core::TAcceuilForm w(md_, this);
            w.Affiche();
        },
        [this] {
            // The wizard rewrote the settings: every window reads the new ones.
            storeVersion(md_);
            data::chargeParametres(md_);
            data::chargeCategories(md_);
            static_cast<MainBackground *>(centralWidget())->setClubName(data::parametres().proprietaire);
            setCaption(QStringLiteral("Corvane  -  Saison "));
        });
}

void TQuarvelForm::registerSeasonClosing(std::function<void()> window)
{
    setHandler(Cmd::CloturerSaison, [this, window] {
        // When a backup is needed first, only the warning is shown and the closing window does not
        // open.
        if (closingNeedsBackup(md_)) {
            Messages::warningYes(QStringLiteral("Procéder à la sauvegarde de vos données actuelles\ravant "
                                                "d'effectuer la clôture de la saison."),
                                 this);
            return;
        }
        openModule(Cmd::CloturerSaison, window, [this] {
            data::chargeParametres(md_);
            setCaption(QStringLiteral("Corvane 3  -  Saison "));
        });
    });
}

void TQuarvelForm::registerParametrage(std::function<void()> window)
{
    setHandler(Cmd::Parametrage, [this, window] {
        // The window's saves carry renamed accounts into the records.
        openModule(Cmd::Parametrage, window, [this] {
            data::chargeParametres(md_);
            static_cast<MainBackground *>(centralWidget())->setClubName(data::parametres().proprietaire);
        });
    });
}

void TQuarvelForm::registerRestauration(std::function<void()> window)
{
    setHandler(Cmd::Restaurer, [this, window] {
        // The restored settings, seasons and categories are read again; the
        // rights, never restored, too, as the menu expects after this window.
        openModule(Cmd::Restaurer, window, [this] {
            storeVersion(md_);
            data::chargeParametres(md_);
            data::chargeCategories(md_);
            auto *background = static_cast<MainBackground *>(centralWidget());
            background->setVersionText(data::VersionText);
            background->setClubName(data::parametres().proprietaire);
            // Rights are read again from the Droits table, so the menu is enabled as that table
            // now says.
            applyRights(core::Rights::fromRows(core::readRightsTable(*md_.table(QStringLiteral("Droits")))));
            setCaption(QStringLiteral("Corvane  -  Saison "));
        });
    });
}

void TQuarvelForm::registerJoueurs(std::function<void()> window)
{
    setHandler(Cmd::Joueurs,
               [this, window] { openModule(Cmd::Joueurs, window, [this] { rebuildDistinctions(md_); }); });
}

void TQuarvelForm::registerSelectionList(Cmd cmd, std::function<void()> window)
{
    // Impayes keeps records whose remaining amount is above zero; Certificats and Autorisations
    // keep those without the certificate or the parental consent. ListeJoueurs passes an empty
    // condition.
    std::function<bool(const data::RecordView &)> condition;
    switch (cmd) {
    case Cmd::Impayes:
        condition = [](const data::RecordView &r) {
            return r.asMoney(QStringLiteral("Restant du")).units() > 0;
        };
        break;
    case Cmd::Certificats:
        condition = [](const data::RecordView &r) { return !r.asBool(QStringLiteral("Certificat")); };
        break;
    case Cmd::Autorisations:
        condition = [](const data::RecordView &r) {
            return !r.asBool(QStringLiteral("Autorisation parentale"));
        };
        break;
    default:
        break;
    }
    setHandler(cmd, [this, cmd, window, condition] {
        openModule(cmd, [this, window, condition] {
            // The list is filled inside openModule, so it is done under the wait cursor and its
            // errors appear in the same boxes.
            fillTableListe(md_, condition);
            window();
        });
    });
}

void TQuarvelForm::registerEtiquettes(std::function<void()> window)
{
    setHandler(Cmd::Etiquettes, [this, window] {
        openModule(Cmd::Etiquettes, [this, window] {
            ajouteJoueursInEtiquette(md_);
            window();
        });
    });
}

void TQuarvelForm::openModule(Cmd cmd, const std::function<void()> &run, const std::function<void()> &after)
{
    const MenuEntry &e = menuEntry(cmd);
    const QString module = QString::fromUtf8(e.module);
    // A command whose menu entry has no module name records no tell-tale entry.
    const bool spy = !module.isEmpty();
    try {
        if (spy)
            espionne(md_, module, profile_);
        {
            // The cursor's scope ends with run, so the hourglass is gone before the follow-up
            // step.
            WaitCursor wait(e.wait);
            run();
        }
        // The follow-up runs only when the window returned without throwing.
        if (after)
            after();
    } catch (const data::StoreError &err) {
        Messages::error(err.message(), this);
    } catch (const std::exception &err) {
        Messages::error(
            QStringLiteral("Une erreur inattendue s'est produite :\r%1").arg(QString::fromUtf8(err.what())),
            this);
    }
    // A module may have reloaded the settings (the parameters window, the
    // wizard, the season closing): the menu's tick shows the switch the
    // reports now follow.
    action(Cmd::Previsualisation)->setChecked(data::parametres().previsualisation);
    // A failure to record the end of the module gets its own error box, after any box from the
    // module.
    if (spy) {
        try {
            majEspion(md_, profile_);
        } catch (const data::StoreError &err) {
            Messages::error(err.message(), this);
        }
    }
}

void TQuarvelForm::statusMessage(const QString &text)
{
    statusBar()->showMessage(text);
}

void TQuarvelForm::setCaption(const QString &prefix)
{
    // The title is the prefix followed by the season of the current settings snapshot.
    setWindowTitle(prefix + data::parametres().saison);
}

bool TQuarvelForm::createWorkingFolders()
{
    data::AppFolders &f = data::appFolders();
    // Read before the loop, which creates this folder too; this tells a first creation apart from
    // an existing profiles folder.
    const bool profilesExisted = QDir(f.profils()).exists();
    // In the order the program has always created them.
    for (const QString &dir :
         {f.sauvegarde(), f.exports(), f.imports(), f.photos(), f.photosMateriels(), f.profils(),
          f.convocations(), f.courriers(), f.modeles(), f.fichiersExcel()}) {
        // mkpath also succeeds when the folder exists. The first folder that cannot be made stops
        // the start.
        if (!QDir().mkpath(dir)) {
            Messages::error(
                QStringLiteral("Impossible de créer le dossier de travail « %1 ».\rVérifiez que vous "
                               "avez le droit d'écrire dans le dossier des données.")
                    .arg(QDir::toNativeSeparators(dir)),
                this);
            return false;
        }
    }
    // Profile files are delivered only into a profiles folder created just now.
    if (!profilesExisted) {
        try {
            core::ProfileFiles::ensureDelivered(f.profils());
        } catch (const data::StoreError &err) {
            Messages::error(err.message(), this);
            return false;
        }
    }
    return true;
}

bool TQuarvelForm::InitialiseApplication()
{
    // started_ is set before any work, so a second call returns true at once, and a start that
    // failed is not tried again.
    if (started_)
        return true;
    started_ = true;
    try {
        const bool musicOn = BackgroundMusic::storedState();
        action(Cmd::Musique)->setChecked(musicOn);
        if (musicOn)
            music_->setOn(true);

        const QString dossier = QDir::toNativeSeparators(data::appFolders().root());
        // The folder is written to QSettings only when it differs from the stored one.
        if (QSettings settings; settings.value(QStringLiteral("Dossier")).toString() != dossier)
            settings.setValue(QStringLiteral("Dossier"), dossier);
        // Each failing step returns false; showEvent then ends the program with exit code 1 unless
        // quitting has already begun.
        if (!createWorkingFolders())
            return false;

        if (!checkAfterAbnormalExit(md_, profile_, [this](const QString &t) { statusMessage(t); }))
            return false;
        statusMessage(QString());

        // The settings and the seasons are read by each step below: loaded once.
        const data::OpenedTable param(md_.table(QStringLiteral("Param")));
        const data::OpenedTable exercice(md_.table(QStringLiteral("Exercice")));
        // The next-season question is put to the officer as a confirm box, and only by
        // seedFirstRun when a table is new in May or June.
        seedFirstRun(md_, QDate::currentDate(), [this] {
            return Messages::confirm(
                QStringLiteral("La saison actuelle n'est pas encore terminée.\rSouhaitez-vous "
                               "paramétrer le logiciel directement pour la prochaine saison ?"),
                this);
        });
        // The settings are loaded only after seeding and the version write, so the snapshot holds
        // the records just written.
        storeVersion(md_);
        data::chargeParametres(md_);
        data::chargeCategories(md_);
        action(Cmd::Previsualisation)->setChecked(data::parametres().previsualisation);

        auto *background = static_cast<MainBackground *>(centralWidget());
        background->setVersionText(data::VersionText);
        background->setClubName(data::parametres().proprietaire);
        // These rights, from the Droits table, hold until the login replaces them with the
        // profile's rights.
        applyRights(core::Rights::fromRows(core::readRightsTable(*md_.table(QStringLiteral("Droits")))));

        const QString reminder = lateSeasonReminder(data::parametres(), QDate::currentDate());
        if (!reminder.isEmpty())
            Messages::informationYes(reminder, this);
        trimTellTale(md_);
        setCaption(QStringLiteral("Corvane  -  Saison "));
    } catch (const data::StoreError &err) {
        Messages::error(err.message(), this);
        return false;
    }
    if (endBeforeLogin_) {
        quitPath();
        return true;
    }
    // A cancelled login has already gone through quitPath, which sets quitting_, so showEvent does
    // not also call exit(1).
    if (!MenuChargerprofilClick())
        return false;
    // A club not yet described is described first, once the officer is
    // known; the wizard keeps coming back until it is completed.
    if (data::parametres().premiereFois)
        runWizard();
    return true;
}

bool TQuarvelForm::MenuChargerprofilClick()
{
    // The outgoing profile is kept because applyLogin is given both the old and the new one.
    const QString previous = profile_;
    core::TLoginForm login(md_, data::appFolders().profils(), this);
    if (!login.Affiche()) {
        quitPath();
        return false;
    }
    profile_ = login.profile();
    try {
        // A StoreError here is shown, but the new profile stands and its rights are still applied.
        core::applyLogin(md_, previous, profile_);
    } catch (const data::StoreError &err) {
        Messages::error(err.message(), this);
    }
    applyRights(core::currentRights());
    return true;
}

void TQuarvelForm::applyRights(const core::Rights &rights)
{
    for (const MenuEntry &e : menuEntries()) {
        QAction *a = action(e.cmd);
        // A command without a handler stays disabled whatever the rights say. Profile management
        // needs full rights; any other item is disabled when its row (above 0) has no rights.
        const bool available = handlers_.contains(int(e.cmd));
        if (e.cmd == Cmd::GestionProfils)
            a->setEnabled(available && rights.fullRights());
        else
            a->setEnabled(available && !(e.row > 0 && rights.none(e.row)));
    }
}

void TQuarvelForm::togglePreview()
{
    data::Parametres &p = data::parametres();
    // The snapshot is flipped and the tick updated before the write, so the switch takes effect
    // even when writing fails.
    p.previsualisation = !p.previsualisation;
    action(Cmd::Previsualisation)->setChecked(p.previsualisation);
    try {
        data::OpenedTable param(md_.table(QStringLiteral("Param")));
        param->first();
        param->edit();
        param->setValue(QStringLiteral("Previsualisation"), p.previsualisation);
        param->post();
        previewUnsaved_ = false;
    } catch (const data::StoreError &err) {
        previewUnsaved_ = true; // written again at quit
        Messages::error(err.message(), this);
    }
}

void TQuarvelForm::toggleMusic()
{
    // The new state is the opposite of what the music is doing now; it is stored before the music
    // is switched.
    const bool on = !music_->isOn();
    BackgroundMusic::storeState(on);
    action(Cmd::Musique)->setChecked(on);
    music_->setOn(on);
}

void TQuarvelForm::showAbout()
{
    TAusujetde about(md_, this);
    ui::runModal(about);
}

void TQuarvelForm::quitPath()
{
    // Once quitting_ is set, later calls (Escape, the Quitter item, a cancelled login) return at
    // once.
    if (quitting_)
        return;
    try {
        // The settings are those of the snapshot, reloaded after every
        // window that changes them; the preview switch is written when it is
        // ticked, and again here only if that write failed.
        if (previewUnsaved_) {
            data::OpenedTable param(md_.table(QStringLiteral("Param")));
            param->first();
            if (!param->isEmpty()) {
                param->edit();
                param->setValue(QStringLiteral("Previsualisation"), data::parametres().previsualisation);
                param->post();
            }
            previewUnsaved_ = false;
        }
        // The backup is offered only when a Sauvegarder handler exists, the reminder is due for
        // this delay, and the officer accepts.
        const int delay = data::parametres().delaiSauvegarde;
        const auto backup = handlers_.value(int(Cmd::Sauvegarder));
        if (backup && backupReminderDue(md_, delay) && Messages::confirm(backupReminderText(delay), this))
            backup();
        // The tell-tale is closed last, after any backup has run.
        closeTellTale(md_, profile_);
    } catch (const data::StoreError &err) {
        Messages::error(err.message(), this);
    }
    // A StoreError above does not stop the exit: the music stops and quitting_ is set, so the
    // close below is accepted.
    music_->setOn(false);
    quitting_ = true;
    close();
    QApplication::quit();
}

void TQuarvelForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!started_) {
        // After the window is on screen, as the first activation does.
        QTimer::singleShot(0, this, [this] {
            if (!InitialiseApplication() && !quitting_) {
                quitting_ = true;
                QApplication::exit(1);
            }
        });
    }
}

void TQuarvelForm::closeEvent(QCloseEvent *event)
{
    // The title-bar close box does nothing: "&Quitter" leaves the program.
    if (quitting_)
        event->accept();
    else
        event->ignore();
}

void TQuarvelForm::keyPressEvent(QKeyEvent *event)
{
    // Escape asks for confirmation before quitting; every other key goes to QMainWindow.
    if (event->key() == Qt::Key_Escape) {
        if (Messages::confirm(QStringLiteral("Etes-vous sûr de vouloir quitter Corvane ?"), this))
            quitPath();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace corvane::app
