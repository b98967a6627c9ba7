// The books read back on the large club (40 000 entries, 60 categories): the
// general balance, the treasury plan and the totals by category, computed
// (their result tables written as the windows write them) and opened in
// their windows. Each case's floor is one plain SQLite aggregate of the same
// sums on a copy of the data file, then as many result rows as the program
// writes, written in one transaction on a copy kept as the program keeps its
// file (write-ahead log, every commit synced); a window's floor adds an empty
// window shown and closed.
//
// Pairs are named BM_Case/program and BM_Case/floor; the console output ends
// with each pair's ratio. Budget: 3x their floor.

#include "bench/LargeClub.h"
#include "bench/RatioReporter.h"

#include "data/Parametres.h"
#include "finances/Balance.h"
#include "finances/CategoryTotals.h"
#include "finances/TreasuryPlan.h"
#include "finances/ui/BalanceWindows.h"
#include "finances/ui/CategoryTotalsWindows.h"
#include "finances/ui/TreasuryWindows.h"
#include "ui/BaseWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace corvane;

namespace {

bench::LargeClub &club()
{
    return bench::largeClub();
}

// Steps `sql` to its end, each row's text and number read; returns the rows.
int aggregate(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(club().db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(club().db));
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        for (int c = 1; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The balance's sums: each category's forecasts and both ledgers' totals.
void balanceFloor()
{
    aggregate(R"(SELECT "Poste", "Montant Prevu R", "Montant prevu D" FROM "Postes")");
    aggregate(R"(SELECT "Poste", SUM("Montant recette") FROM "Recettes" GROUP BY "Poste")");
    aggregate(R"(SELECT "Poste", SUM("Montant depense") FROM "Depenses" GROUP BY "Poste")");
}

void run(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The plan's sums and its writing: each category's monthly forecasts written
// as a line of `Budget` (emptied first), the blank and total lines, the
// opening balances by account; one transaction, as the program's.
void treasuryFloor()
{
    sqlite3 *db = club().writable;
    run(db, "BEGIN");
    run(db, R"(DELETE FROM "Budget")");
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(
        db,
        R"(INSERT INTO "Budget"("Num","Poste","Juillet","Aout","Septembre","Octobre","Novembre",)"
        R"("Decembre","Janvier","Fevrier","Mars","Avril","Mai","Juin") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?))",
        -1, &insert, nullptr);
    const auto writeLine = [&](const unsigned char *poste, int num, const double *months) {
        sqlite3_bind_int(insert, 1, num);
        sqlite3_bind_text(insert, 2, reinterpret_cast<const char *>(poste), -1, SQLITE_TRANSIENT);
        for (int m = 0; m < 12; ++m)
            months ? sqlite3_bind_double(insert, m + 3, months[m]) : sqlite3_bind_null(insert, m + 3);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    for (const char *kind : {"R", "D"}) {
        QByteArray sql = QByteArray(R"(SELECT "Poste","Num","Type)") + kind + "\"";
        for (int m = 0; m < 12; ++m)
            sql += QByteArray(",\"Prev") + kind + QByteArray::number((m + 6) % 12 + 1) + '"';
        sql += R"( FROM "Postes")";
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!sqlite3_column_int(st, 2))
                continue;
            double months[12];
            for (int m = 0; m < 12; ++m)
                months[m] = sqlite3_column_double(st, m + 3);
            writeLine(sqlite3_column_text(st, 0), sqlite3_column_int(st, 1), months);
        }
        sqlite3_finalize(st);
        for (int blank = 0; blank < 4; ++blank)
            writeLine(reinterpret_cast<const unsigned char *>("   "), 0, nullptr);
    }
    aggregate(
        R"(SELECT "Compte", SUM("Montant recette") FROM "Recettes" WHERE "Poste" = 'En caisse début saison:' GROUP BY "Compte")");
    aggregate(
        R"(SELECT "Compte", SUM("Montant depense") FROM "Depenses" WHERE "Poste" = 'En caisse début saison:' GROUP BY "Compte")");
    for (int line = 0; line < 3; ++line)
        writeLine(reinterpret_cast<const unsigned char *>("BALANCE (1-2)"), 0, nullptr);
    sqlite3_finalize(insert);
    run(db, "COMMIT");
}

// The totals by category: both ledgers grouped by the name in any capitals.
void totalsFloor()
{
    aggregate(R"(SELECT "Poste", SUM("Montant recette") FROM "Recettes" GROUP BY "Poste" COLLATE NOCASE)");
    aggregate(R"(SELECT "Poste", SUM("Montant depense") FROM "Depenses" GROUP BY "Poste" COLLATE NOCASE)");
}

void emptyWindow()
{
    ui::BaseWindow w;
    w.show();
    QApplication::processEvents();
    w.close();
}

// ---------------------------------------------------------------- computing

void BM_Balance_program(benchmark::State &state)
{
    club();
    for (auto _ : state) {
        const finances::GeneralBalance b = finances::computeBalance(*club().session);
        benchmark::DoNotOptimize(finances::writeBalance(*club().session, b, QDate::currentDate()));
    }
}

void BM_Balance_floor(benchmark::State &state)
{
    club();
    for (auto _ : state)
        balanceFloor();
}

void BM_TreasuryPlan_program(benchmark::State &state)
{
    club();
    for (auto _ : state)
        benchmark::DoNotOptimize(finances::computeTreasuryPlan(*club().session, data::parametres()));
}

void BM_TreasuryPlan_floor(benchmark::State &state)
{
    club();
    for (auto _ : state)
        treasuryFloor();
}

void BM_CategoryTotals_program(benchmark::State &state)
{
    club();
    for (auto _ : state)
        benchmark::DoNotOptimize(finances::computeCategoryTotals(*club().session));
}

void BM_CategoryTotals_floor(benchmark::State &state)
{
    club();
    for (auto _ : state)
        totalsFloor();
}

// ---------------------------------------------------------------- windows

// Opens the window as its menu entry does (computed, shown), then leaves it.
template <class Window> void openAndClose()
{
    Window w(*club().md, QLatin1Char('T'));
    w.prepare();
    w.show();
    QApplication::processEvents();
    w.quitButton()->click();
}

void BM_OpenBalance_program(benchmark::State &state)
{
    club();
    for (auto _ : state)
        openAndClose<finances::TBilanform>();
}

void BM_OpenBalance_floor(benchmark::State &state)
{
    club();
    for (auto _ : state) {
        balanceFloor();
        emptyWindow();
    }
}

void BM_OpenTreasuryPlan_program(benchmark::State &state)
{
    club();
    for (auto _ : state)
        openAndClose<finances::TBudget>();
}

void BM_OpenTreasuryPlan_floor(benchmark::State &state)
{
    club();
    for (auto _ : state) {
        treasuryFloor();
        emptyWindow();
    }
}

void BM_OpenCategoryTotals_program(benchmark::State &state)
{
    club();
    for (auto _ : state)
        openAndClose<finances::TBilPosteForm>();
}

void BM_OpenCategoryTotals_floor(benchmark::State &state)
{
    club();
    for (auto _ : state) {
        totalsFloor();
        emptyWindow();
    }
}

BENCHMARK(BM_Balance_program)->Name("BM_Balance/program")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Balance_floor)->Name("BM_Balance/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreasuryPlan_program)->Name("BM_TreasuryPlan/program")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreasuryPlan_floor)->Name("BM_TreasuryPlan/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryTotals_program)->Name("BM_CategoryTotals/program")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryTotals_floor)->Name("BM_CategoryTotals/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBalance_program)->Name("BM_OpenBalance/program")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBalance_floor)->Name("BM_OpenBalance/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTreasuryPlan_program)->Name("BM_OpenTreasuryPlan/program")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTreasuryPlan_floor)->Name("BM_OpenTreasuryPlan/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCategoryTotals_program)
    ->Name("BM_OpenCategoryTotals/program")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCategoryTotals_floor)->Name("BM_OpenCategoryTotals/floor")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv,
                                      {{"BM_Balance", 3},
                                       {"BM_TreasuryPlan", 3},
                                       {"BM_CategoryTotals", 3},
                                       {"BM_OpenBalance", 3},
                                       {"BM_OpenTreasuryPlan", 3},
                                       {"BM_OpenCategoryTotals", 3}});
}
