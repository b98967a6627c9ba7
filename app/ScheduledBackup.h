#pragma once

namespace corvane::app {

struct CommandLine;

// "corvane --sauvegarder DIR": the backup of the data folder (as chosen for
// a start) into DIR, without any window, as a scheduled task runs it. Says
// where the backup went on the standard output and returns 0; on any
// failure writes the French error on the error output and returns 1.
// Needs an application object (no display).
int runScheduledBackup(const CommandLine &line);

} // namespace corvane::app
