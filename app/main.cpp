#include "app/CommandLine.h"
#include "app/HelpWindow.h"
#include "app/MainWork.h"
#include "app/ProgramIcon.h"
#include "app/ScheduledBackup.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/TCorvaneForm.h"
#include "app/TQuarvelForm.h"
#include "core/params/TownFinder.h"
#include "core/params/WizardPages.h"
#include "data/AppFolders.h"
#include "data/DataFolder.h"
#include "data/FileCheck.h"
#include "data/ModuleData.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "exchange/ChoisirVille.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include <future>

using namespace corvane;

namespace {

void installFrenchTranslations(QCoreApplication &app)
{
    for (const char *name : {"qtbase_fr", "qt_fr"}) {
        auto *t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
}

const QString SansSerif = QStringLiteral("DejaVu Sans");

// A desktop without a font of its own only names the generic family, which
// the font system then resolves anew for each style of the program's texts:
// Debian's sans serif, the one it resolves to, is named when installed.
void nameTheSansSerif(bool installed)
{
    QFont f = QApplication::font();
    if (installed && f.family() == QLatin1String("Sans Serif")) {
        f.setFamily(SansSerif);
        QApplication::setFont(f);
    }
}

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before the window system is reached: the
    // help, the version and a refused option are answered on the terminal,
    // with or without a display.
    const app::CommandLine line = app::readCommandLine(rawArguments(argc, argv));
    if (line.action != app::CommandLine::Action::Run) {
        QCoreApplication terminal(argc, argv);
        installFrenchTranslations(terminal);
        if (line.action == app::CommandLine::Action::Backup)
            return app::runScheduledBackup(line);
        // Read again for the texts in French.
        return app::answerCommandLine(app::readCommandLine(QCoreApplication::arguments()));
    }
    QApplication app(argc, argv);
    QApplication::setStyle(new ui::ProgramStyle);
    // The font system reads its configuration and lists the installed faces
    // on first use, the largest part of the start-up: it does so on a thread
    // of its own while the program prepares the rest.
    auto fonts = std::async(std::launch::async, [] { return QFontDatabase::hasFamily(SansSerif); });
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane 3"));
    QApplication::setWindowIcon(app::programIcon());
    // Lets the desktop match the windows with the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    installFrenchTranslations(app);

    const bool measuring = line.measuring;
    if (measuring) {
        // Nobody answers the messages of a measured start: each takes its
        // default button.
        ui::Messages::setHandler([](const ui::Message &m) {
            return m.defaultButton != ui::Button::None ? m.defaultButton : ui::Button::Ok;
        });
    }
    // The folder as read above, whichever way it was written ("--donnees DIR",
    // "--donnees=DIR").
    QStringList named;
    if (!line.dataFolder.isEmpty())
        named << QStringLiteral("--donnees") << line.dataFolder;
    const app::DataFolderChoice choice =
        app::chooseDataFolder(named, qEnvironmentVariable("CORVANE_DONNEES"), QDir::homePath());
    const QString folder = choice.folder;
    app::SingleInstance instance(measuring ? QStringLiteral("Corvane 3 mesure") : QStringLiteral("Corvane 3"),
                                 folder);
    if (instance.otherIsRunning()) {
        // The copy already running comes to the front; asked for another
        // folder, it says which one it has open, and this start has failed.
        if (instance.other() == app::SingleInstance::Other::SameFolder)
            return 0;
        if (!instance.otherFolder().isEmpty())
            qWarning("%s", qUtf8Printable(app::SingleInstance::alreadyOpenText(instance.otherFolder())));
        return 1;
    }
    if (!app::dataFolderAccepted(choice))
        return 1;

    data::appFolders().setRoot(folder);
    // The data are opened while the splash window is drawn: the font
    // system's first use and the store's opening each take a visible part of
    // the start-up, and neither needs the other.
    auto opening = std::async(std::launch::async, [folder] { return app::openDataForStartUp(folder); });

    nameTheSansSerif(fonts.get());

    auto splash = std::make_unique<app::TCorvaneForm>();
    splash->show();
    QApplication::processEvents();

    data::OpenedData opened;
    try {
        opened = opening.get();
    } catch (const data::StoreError &e) {
        splash.reset();
        app::reportStartFailure(e.message());
        return 1;
    }
    int result = 0;
    {
        data::ModuleData md(*opened.session);
        QPointer<app::HelpWindow> help;
        ui::setHelpHandler([&help](int context, QWidget *from) {
            if (!help)
                help = new app::HelpWindow;
            help->showContext(context, from);
        });
        // The settings windows live below the towns and the main window's
        // work: both are handed to them here.
        core::setTownFinder([&md](QWidget *parent, const QString &ville) -> std::optional<core::FoundTown> {
            if (auto town = exchange::choisirVille(md, parent, ville))
                return core::FoundTown{town->codePostal, town->ville};
            return std::nullopt;
        });
        core::setAccountRenamer(app::propagateAccountNames);
        app::TQuarvelForm main(md);
        // "--mesure-demarrage" (the benchmarks): the start-up is measured up to
        // the shown main window, ready for the login; the program then ends.
        main.setEndBeforeLogin(measuring);
        QObject::connect(
            &instance, &app::SingleInstance::activationRequested, &main, [&main, folder](bool other) {
                main.showNormal();
                main.raise();
                main.activateWindow();
                // Said once the other start has had its answer.
                if (other)
                    QTimer::singleShot(0, &main, [&main, folder] {
                        ui::Messages::information(app::SingleInstance::alreadyOpenText(folder), &main);
                    });
            });
        splash.reset();
        main.showMaximized();
        result = QApplication::exec();
        delete help;
        ui::setHelpHandler(std::function<void(int, QWidget *)>());
        core::setTownFinder({});
        core::setAccountRenamer({});
        md.closeAll();
    }
    data::closeAndRemember(std::move(opened.session));
    return result;
}
