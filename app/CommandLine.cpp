/*
 * Reads the program's command line into a CommandLine and answers the cases that need no window.
 * describe() sets up a parser with the club's options, a hidden start-up timing option, and the
 * window system's own options hidden from the help. readCommandLine and commandLineHelp each build
 * a fresh parser through it, so the options accepted and the options listed come from one place.
 * readCommandLine settles the action in a fixed order: parse error, help, version, stray argument,
 * then the folders. answerCommandLine prints for Help, Version and Refused and returns the exit
 * status, leaving Run and Backup to its caller.
 */
#include "app/CommandLine.h"

#include "data/AppFolders.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace corvane::app {

namespace {

// Long option names. ScheduledBackup spells "--donnees" out again when it hands the folder on, so
// the two must agree.
const QString DataFolderOption = QStringLiteral("donnees");
const QString MeasuringOption = QStringLiteral("mesure-demarrage");
const QString BackupOption = QStringLiteral("sauvegarder");

// The window system's own options ("-platform xcb", "-style fusion", ...),
// read by the application object itself: accepted here, left out of the help.
const char *const QtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",       "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "display",       "geometry",     "title",
    "style",       "stylesheet",         "session",       "qmljsdebugger"};
// Declared with no value name, so these flags never take the next argument as their value.
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The option arrives by value, so its flag is set on a copy before the parser stores it.
void hide(QCommandLineParser &parser, QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

// Meant for a fresh parser each time: readCommandLine and commandLineHelp each build their own.
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Corvane gère l'administration d'un club de badminton, une saison après l'autre :\n"
        "adhérents et cotisations, comptabilité, clôture de saison, équipes, courriers, matériel."));
    // "-platform xcb" is one option, as the window system reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help and version options speak English.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Affiche cette aide et termine.")));
    // Under ParseAsLongOptions, "-version" is read as this option, just like "--version".
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Affiche la version du programme et termine.")));
    parser.addOption(QCommandLineOption(
        DataFolderOption,
        QStringLiteral("Dossier des données du club (sinon la variable d'environnement CORVANE_DONNEES, "
                       "sinon ~/Corvane). Un dossier qui n'existe pas est créé après confirmation."),
        QStringLiteral("dossier")));
    parser.addOption(QCommandLineOption(
        BackupOption,
        QStringLiteral("Sauvegarde les données du club dans ce dossier, sans fenêtre, puis termine : code 0 "
                       "si la sauvegarde est faite, sinon l'erreur est écrite et le code est 1."),
        QStringLiteral("dossier")));
    // Accepted but never listed in the help.
    hide(parser, QCommandLineOption(MeasuringOption));
    // Each of these takes a value, so "-platform xcb" consumes "xcb". Otherwise "xcb" would be
    // left as a positional argument, and the command line would be refused below.
    for (const char *name : QtOptionsWithValue)
        hide(parser, QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("valeur")));
    for (const char *name : QtFlags)
        hide(parser, QCommandLineOption(QString::fromLatin1(name)));
}

// Written as UTF-8 so the accents reach the terminal. It is flushed at once because the caller may
// exit right after.
void print(std::FILE *to, const QString &text)
{
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    // parse() rather than process(): nothing is printed and the program does not exit here, so the
    // caller chooses what to do.
    QCommandLineParser parser;
    describe(parser);
    CommandLine line;
    // An unknown option, or an option missing its value, ends up here with the parser's own
    // message.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Refused;
        line.error = parser.errorText();
    } else if (parser.isSet(QStringLiteral("help"))) {
        line.action = CommandLine::Action::Help;
    } else if (parser.isSet(QStringLiteral("version"))) {
        line.action = CommandLine::Action::Version;
    } else if (!parser.positionalArguments().isEmpty()) {
        // The program takes no file: a folder given alone most likely meant
        // "--donnees", and is not silently left aside.
        line.action = CommandLine::Action::Refused;
        // Only the first stray argument is named, even when several are given.
        line.error =
            QStringLiteral("Argument inattendu « %1 ».").arg(parser.positionalArguments().constFirst());
    } else {
        // Left empty when the option is absent. The caller then falls back on the environment
        // variable and the home folder.
        line.dataFolder = parser.value(DataFolderOption);
        line.measuring = parser.isSet(MeasuringOption);
        // Without "--sauvegarder" the action stays Run.
        if (parser.isSet(BackupOption)) {
            line.action = CommandLine::Action::Backup;
            line.backupFolder = parser.value(BackupOption);
        }
    }
    return line;
}

QString commandLineHelp()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

int answerCommandLine(const CommandLine &line)
{
    switch (line.action) {
    case CommandLine::Action::Help:
        print(stdout, commandLineHelp());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, data::VersionText + QLatin1Char('\n'));
        return 0;
    case CommandLine::Action::Refused:
        // The program is named by the file name of its first argument. For example,
        // "/usr/bin/corvane" gives "corvane : Argument inattendu « x »." followed by a blank line
        // and the help.
        print(stderr, QFileInfo(QCoreApplication::arguments().value(0)).fileName() + QStringLiteral(" : ") +
                          line.error + QStringLiteral("\n\n") + commandLineHelp());
        return 1;
    // Nothing is printed for these. Status 0 only means the caller should go on.
    case CommandLine::Action::Run:
    case CommandLine::Action::Backup:
        break;
    }
    return 0;
}

} // namespace corvane::app
