/*
 * Builds a large generated club in a temporary folder and opens it three ways: through the
 * program's session and data module, with settings and categories loaded, and through two plain
 * SQLite connections on copies of its data file, one read-only and one writable. largeClub()
 * builds it on first use. runWindowBenchmarks runs the registered cases in an offscreen French Qt
 * application, with a ratio reporter that uses medians.
 */
#include "bench/LargeClub.h"

#include "bench/ClubGenerator.h"
#include "bench/RatioReporter.h"
#include "data/AppFolders.h"
#include "data/DataFolder.h"
#include "data/Parametres.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace corvane::bench {

LargeClub::LargeClub()
{
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("club"));
    generateLargeClub(folder);
    // The copy is taken before the session opens the folder.
    copy = QDir(dir.path()).filePath(QStringLiteral("copie.db"));
    if (!QFile::copy(QDir(folder).filePath(data::DataFileName), copy))
        throw std::runtime_error("cannot copy the data file");
    session = data::openDataFolder(folder).session;
    md = std::make_unique<data::ModuleData>(*session);
    data::appFolders().setRoot(folder);
    data::chargeParametres(*md);
    data::chargeCategories(*md);
    if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the copy");
    const QString second = QDir(dir.path()).filePath(QStringLiteral("ecriture.db"));
    if (!QFile::copy(copy, second) || sqlite3_open_v2(QFile::encodeName(second).constData(), &writable,
                                                      SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the writable copy");
    sqlite3_exec(writable, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL",
                 nullptr, nullptr, nullptr);
}

LargeClub::~LargeClub()
{
    sqlite3_close(db);
    sqlite3_close(writable);
}

LargeClub &largeClub()
{
    // If the constructor throws, the static stays unbuilt and the next call tries again.
    static LargeClub club;
    return club;
}

int runWindowBenchmarks(int argc, char **argv, std::map<std::string, double> budgets)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before benchmark::Initialize, so Qt removes its own arguments from argc and argv
    // first.
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(budgets), "median");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace corvane::bench
