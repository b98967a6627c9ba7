#pragma once

#include "data/ModuleData.h"
#include "data/Session.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

namespace corvane::bench {

// The large club opened once for a benchmark program: the program's session
// and data module with the settings and categories loaded, and a read-only
// copy of the data file for the floors' plain SQLite reads, and a writable
// copy for the floors that write.
struct LargeClub {
    LargeClub();
    ~LargeClub();
    LargeClub(const LargeClub &) = delete;
    LargeClub &operator=(const LargeClub &) = delete;

    QTemporaryDir dir;
    QString copy; // the floor's own copy of the data file
    std::unique_ptr<data::Session> session;
    std::unique_ptr<data::ModuleData> md;
    sqlite3 *db = nullptr;
    // A second copy opened for writing as the program's session is (WAL,
    // full sync), for the floors of what writes its results into a table.
    sqlite3 *writable = nullptr;
};

// Made at the first call.
LargeClub &largeClub();

// The main of a window benchmark: an offscreen application in French, the
// cases run and their ratios to their floors reported against `budgets`.
int runWindowBenchmarks(int argc, char **argv, std::map<std::string, double> budgets);

} // namespace corvane::bench
