#pragma once

#include <QString>
#include <QStringList>

namespace corvane::app {

// What the program was asked on its command line.
struct CommandLine {
    enum class Action { Run, Help, Version, Refused, Backup };
    Action action = Action::Run;
    QString dataFolder;     // "--donnees DIR"; empty when not given
    QString backupFolder;   // "--sauvegarder DIR": a backup without a window
    bool measuring = false; // "--mesure-demarrage": the benchmarks' timed start
    QString error;          // why a refused command line was refused, in French
};

// Reads the arguments, the program's name first. Needs no application
// object, so that the help is given without a display; the texts are those
// of the translations installed at the call.
CommandLine readCommandLine(const QStringList &arguments);

// The help: usage line, description and every option.
QString commandLineHelp();

// Prints what a help, version or refused command line asks for (the help
// and the version on the standard output, a refusal with the help on the
// error output) and returns the program's exit status. Needs an application
// object: the help names the program as it was started.
int answerCommandLine(const CommandLine &line);

} // namespace corvane::app
