#pragma once

#include <QString>

#include <memory>

namespace corvane::data {

class Session;

// The check of the data file for damage. A whole check of the large club's
// file costs as much as a good part of a start, so it is made only when the
// file may have changed outside the program since it was last found sound:
// copied, restored, changed by another program, or left with its journal by
// a run that did not end. The file last found sound is remembered by its
// size, date and identity in a small hidden file beside it, written at each
// clean close of a session that found it sound: what the session wrote
// since went through SQLite's own transactions, which keep the file whole.

// True when the data file at `path` is the one last found sound and no run
// left its journal behind.
bool knownSound(const QString &path);

// Runs SQLite's check of the whole file through the session; throws
// damagedFileError when it finds damage.
void checkDataFile(Session &session);

// Opens the data file for writing (Session::open), checked whole first
// unless it is the one last found sound. Throws damagedFileError.
std::unique_ptr<Session> openChecked(const QString &path);

// Says that `session` found its file sound when it opened it (it has just
// made it, for instance).
void setFoundSound(const Session &session);

// The clean end of a session: closes it and, when it found the file sound,
// remembers the file as it is left.
void closeAndRemember(std::unique_ptr<Session> session);

} // namespace corvane::data
