#pragma once

#include <QString>

#include <memory>

namespace corvane::data {

class Session;

// The check of the data file for damage. A full check of the large club's
// file costs as much as a good part of a start, so it is made only when the
// file may have changed since it was last found sound: at a clean quit when
// the session wrote, and at a start when the file is not the very one last
// found sound (changed by another program, copied, restored, or left with
// its journal by a run that did not end). The file last found sound is
// remembered by its size, date and identity in a small file beside it.

// True when the data file at `path` is the one last found sound and no run
// left its journal behind.
bool knownSound(const QString &path);

// Runs SQLite's check of the whole file through the session; throws
// damagedFileError when it finds damage.
void checkDataFile(Session &session);

// Remembers the file at `path`, as it is now, as sound.
void rememberSound(const QString &path);

// The clean end of a session: what it wrote is checked, the session closed
// and the file remembered as sound; a damaged file is not remembered, so the
// next start reports it.
void closeChecked(std::unique_ptr<Session> session);

} // namespace corvane::data
