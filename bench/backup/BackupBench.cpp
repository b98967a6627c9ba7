// The backup of the large club (3 000 members, 40 000 ledger entries, the
// national list of towns): the data file copied whole and consistent beside
// its place, the left-out tables dropped from the copy, its backup record
// written, the copy put in place, the marker and the data's backup record
// written. Its floor is SQLite's online backup of the same file into a new
// file, in one step and nothing else. Both write into a fresh folder each
// time. Without the compacting, which is an option of its own.
//
// Pairs are named BM_Case/program and BM_Case/floor; the console output ends
// with each pair's ratio. Budget: 2x the floor.

#include "bench/LargeClub.h"
#include "bench/RatioReporter.h"

#include "core/backup/Backup.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

using namespace corvane;

namespace {

bench::LargeClub &club()
{
    return bench::largeClub();
}

// A new, empty folder for each copy, on the same disk as the club.
QString freshFolder()
{
    static int n = 0;
    const QString folder = QDir(club().dir.path()).filePath(QStringLiteral("copie%1").arg(++n));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void BM_Backup_program(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshFolder();
        state.ResumeTiming();
        const core::backup::BackupDone done = core::backup::makeBackup(*club().session, folder, false);
        benchmark::DoNotOptimize(done.size);
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}

void BM_Backup_floor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshFolder();
        const QByteArray file = QDir(folder).filePath(QStringLiteral("Corvane.db")).toUtf8();
        state.ResumeTiming();
        sqlite3 *dest = nullptr;
        if (sqlite3_open_v2(file.constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("open");
        sqlite3_backup *b = sqlite3_backup_init(dest, "main", club().db, "main");
        if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(dest));
        sqlite3_backup_finish(b);
        sqlite3_close_v2(dest);
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Backup_program)->Name("BM_Backup/program")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Backup_floor)->Name("BM_Backup/floor")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv, {{"BM_Backup", 2}});
}
