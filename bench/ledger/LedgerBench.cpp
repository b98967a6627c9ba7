// The ledger on the large club (20 000 receipts, 20 000 expenses): opening
// the window (both tabs counted and totalled, the first rows of the receipts
// shown), switching between its two tabs, and the "Compta.xlsx" workbook.
// Each case has a floor: the same rows read in the same order by a plain
// SQLite query on a copy of the data file (the program holds the file
// exclusively), and for the workbook the same cells and formats written by
// bare libxlsxwriter calls from such a query. Two cases write: "Modifier"
// on a receipt (the record window opened, the amount changed, posted, back
// to the list) against the same UPDATE and the row read back, and 1 000
// receipts pointed through saveRecord while the ledger is open against the
// same 1 000 UPDATEs, both floors on a writable copy kept as the program
// keeps its file (WAL, synchronous FULL).
//
// Pairs are named BM_Case/window and BM_Case/floor; the console output ends
// with each pair's ratio. Budgets: opening, tab switching, "Modifier" and
// pointing within 3x their floor, the workbook within 2x.

#include "bench/ClubGenerator.h"
#include "bench/LargeClub.h"
#include "bench/RatioReporter.h"

#include "data/AppFolders.h"
#include "data/DataFolder.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "finances/ui/LedgerWindows.h"
#include "outputs/workbook/Workbook.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/Navigator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace corvane;

namespace {

// ---------------------------------------------------------------- fixture

using Fixture = bench::LargeClub;

Fixture &fixture()
{
    return bench::largeClub();
}

// ---------------------------------------------------------------- floors

// The grid's columns of a ledger, the amount fourth.
QByteArray gridSelect(const char *table, const char *amount)
{
    return QByteArray("SELECT \"Date\",\"Poste\",\"Libelle\",\"") + amount +
           "\",\"Num cheque\",\"Rapprochement\",\"Activite\",\"Compte\",\"Nom du payeur\",\"Justificatif\","
           "\"Sur bordereau banque\",\"Divers\",\"Banque\",\"Piece\" FROM \"" +
           table + "\"";
}

// The ledgers' own order: their key.
const QByteArray kByKey = QByteArrayLiteral(
    " ORDER BY \"Date\", \"Poste\" COLLATE NOCASE, \"Libelle\" COLLATE NOCASE, \"Compte\" COLLATE NOCASE");

const QByteArray kReceipts = gridSelect("Recettes", "Montant recette") + kByKey;
const QByteArray kExpenses = gridSelect("Depenses", "Montant depense") + kByKey;

sqlite3_stmt *prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return st;
}

QString textAt(sqlite3_stmt *st, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                             sqlite3_column_bytes(st, c));
}

// Steps a query to its end, each column turned into a QString as a grid
// would show it, the amount (column 3) summed with its pointed part as the
// totals are. Returns the rows read.
int readLedger(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *st = prepare(db, sql);
    const int columns = sqlite3_column_count(st);
    int rows = 0;
    double total = 0, pointed = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(textAt(st, c));
        const double amount = sqlite3_column_double(st, 3);
        total += amount;
        if (textAt(st, 5) == QLatin1String("R"))
            pointed += amount;
        ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(pointed);
    return rows;
}

// ---------------------------------------------------------------- window

struct OpenWindow {
    std::unique_ptr<finances::TListeCompta> w;
    OpenWindow()
        : w(std::make_unique<finances::TListeCompta>(*fixture().md, QLatin1Char('T')))
    {
        w->prepare();
    }
    ~OpenWindow()
    {
        w->quitButton()->click();
        w.reset();
    }
};

void BM_OpenLedger_window(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        auto w = std::make_unique<finances::TListeCompta>(*fixture().md, QLatin1Char('T'));
        w->prepare();
        // The rows the grid shows first.
        const int n = std::min(40, w->currentTable()->recordCount());
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 14; ++c)
                benchmark::DoNotOptimize(w->grid(0)->model()->index(r, c).data());
        benchmark::DoNotOptimize(w->balanceLabel()->text());
        state.PauseTiming();
        w->quitButton()->click();
        w.reset();
        state.ResumeTiming();
    }
}

// The window reads both ledgers when it opens: the balance needs both.
void BM_OpenLedger_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readLedger(f.db, kReceipts));
        benchmark::DoNotOptimize(readLedger(f.db, kExpenses));
    }
}

void BM_SwitchTab_window(benchmark::State &state)
{
    OpenWindow open;
    int tab = 0;
    for (auto _ : state) {
        tab = 1 - tab;
        open.w->setCurrentTab(tab);
        benchmark::DoNotOptimize(open.w->countLabel(tab)->text());
    }
}

void BM_SwitchTab_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    int tab = 0;
    for (auto _ : state) {
        tab = 1 - tab;
        benchmark::DoNotOptimize(readLedger(f.db, tab ? kExpenses : kReceipts));
    }
}

// ---------------------------------------------------------------- writes

// A writable copy of the data file for the floors that write, kept as the
// program keeps its own.
sqlite3 *writableFloor()
{
    static sqlite3 *db = [] {
        static QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("ecriture.db"));
        if (!QFile::copy(fixture().copy, path))
            throw std::runtime_error("cannot copy the data file");
        sqlite3 *w = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &w, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot open the writable copy");
        sqlite3_exec(w, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL",
                     nullptr, nullptr, nullptr);
        return w;
    }();
    return db;
}

void execOrThrow(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The amount of the current receipt, one cent up and down by turns.
double nextAmount(double amount, int turn)
{
    return amount + (turn % 2 ? -0.01 : 0.01);
}

void BM_Modify_window(benchmark::State &state)
{
    OpenWindow open;
    data::Table &t = *open.w->currentTable();
    t.setRecNo(t.recordCount() / 2);
    int turn = 0;
    for (auto _ : state) {
        const double amount = nextAmount(t.asDouble(QStringLiteral("Montant recette")), turn++);
        ui::ScriptedModals modals;
        modals.push([&](QDialog &d) {
            auto &w = dynamic_cast<finances::TEditEntry &>(d);
            w.navigator()->button(ui::NavButton::Edit)->click();
            t.setValue(QStringLiteral("Montant recette"), amount);
            if (!w.post())
                throw std::runtime_error("the receipt was not posted");
            w.quitButton()->click();
        });
        open.w->button(ui::ListWindow::Action::Modifier)->click();
        benchmark::DoNotOptimize(open.w->grid(0)->model()->index(t.recNo() - 1, 3).data());
        benchmark::DoNotOptimize(open.w->balanceLabel()->text());
    }
}

void BM_Modify_floor(benchmark::State &state)
{
    sqlite3 *db = writableFloor();
    sqlite3_stmt *pick =
        prepare(db, "SELECT rowid, \"Montant recette\" FROM \"Recettes\" LIMIT 1 OFFSET 10000");
    sqlite3_step(pick);
    const qint64 rowid = sqlite3_column_int64(pick, 0);
    double amount = sqlite3_column_double(pick, 1);
    sqlite3_finalize(pick);
    sqlite3_stmt *update = prepare(db, "UPDATE \"Recettes\" SET \"Montant recette\"=? WHERE rowid=?");
    sqlite3_stmt *read = prepare(db, gridSelect("Recettes", "Montant recette") + " WHERE rowid=?");
    int turn = 0;
    for (auto _ : state) {
        amount = nextAmount(amount, turn++);
        sqlite3_bind_double(update, 1, amount);
        sqlite3_bind_int64(update, 2, rowid);
        if (sqlite3_step(update) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(update);
        sqlite3_bind_int64(read, 1, rowid);
        while (sqlite3_step(read) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(read); ++c)
                benchmark::DoNotOptimize(textAt(read, c));
        sqlite3_reset(read);
    }
    sqlite3_finalize(update);
    sqlite3_finalize(read);
}

constexpr int kPointed = 1000;

// The pointing of a bank statement: the ledger open, each receipt read from
// its cursor (the window's controls suspended during the walk, as a rule
// walking a cursor does), found by its rowid, its pointing mark set or
// cleared, written back; one transaction.
void BM_Pointing_window(benchmark::State &state)
{
    OpenWindow open;
    data::Table &t = *open.w->currentTable();
    data::Session &session = *fixture().session;
    int turn = 0;
    for (auto _ : state) {
        const QString mark = turn++ % 2 ? QString() : QStringLiteral("R");
        data::Session::Transaction tx(session);
        // As a rule walking a cursor does: the window follows at the end.
        data::ControlsDisabled quiet(t);
        t.first();
        for (int i = 0; i < kPointed && !t.eof(); ++i, t.next()) {
            data::Record r =
                *data::Query(session, QStringLiteral("Recettes")).whereRowid(t.bookmark().rowid).first();
            r.setValue(QStringLiteral("Rapprochement"), mark);
            data::saveRecord(session, r);
        }
        tx.commit();
        benchmark::DoNotOptimize(open.w->reconciledBalanceLabel()->text());
    }
}

void BM_Pointing_floor(benchmark::State &state)
{
    sqlite3 *db = writableFloor();
    sqlite3_stmt *update = prepare(db, "UPDATE \"Recettes\" SET \"Rapprochement\"=? WHERE rowid=?");
    sqlite3_stmt *pick = prepare(db, QByteArray("SELECT rowid FROM \"Recettes\"") + kByKey + " LIMIT 1000");
    std::vector<qint64> rowids;
    while (sqlite3_step(pick) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(pick, 0));
    sqlite3_finalize(pick);
    int turn = 0;
    for (auto _ : state) {
        const char *mark = turn++ % 2 ? nullptr : "R";
        execOrThrow(db, "BEGIN IMMEDIATE");
        for (const qint64 rowid : rowids) {
            if (mark)
                sqlite3_bind_text(update, 1, mark, -1, SQLITE_STATIC);
            else
                sqlite3_bind_null(update, 1);
            sqlite3_bind_int64(update, 2, rowid);
            if (sqlite3_step(update) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(update);
        }
        execOrThrow(db, "COMMIT");
    }
    sqlite3_finalize(update);
}

// ---------------------------------------------------------------- workbook

void BM_ComptaWorkbook_window(benchmark::State &state)
{
    OpenWindow open;
    // The message saying where the file went is answered at once.
    ui::Messages::setHandler([](const ui::Message &) { return ui::Button::Ok; });
    for (auto _ : state)
        open.w->description().exportList(*open.w);
    ui::Messages::setHandler({});
}

// The export's columns: field, width, alignment (0 left, 1 centre, 2 right).
struct FloorColumn {
    const char *field;
    double width;
    int align;
};
const std::array<FloorColumn, 15> kExportColumns{{{"Date", 8, 2},
                                                  {"Poste", 20, 0},
                                                  {"Libelle", 36, 0},
                                                  {"Compte", 15, 1},
                                                  {"Genre", 7, 1},
                                                  {nullptr, 12, 2}, // the amount
                                                  {"Num", 10, 2},
                                                  {"Piece", 8, 0},
                                                  {"Rapprochement", 2, 1},
                                                  {"Divers", 9, 0},
                                                  {"Nom du payeur", 17, 0},
                                                  {"Justificatif", 6, 1},
                                                  {"Activite", 10, 0},
                                                  {"Banque", 10, 0},
                                                  {"Num cheque", 10, 0}}};
const std::array<const char *, 15> kExportTitles{
    "Date",          "Poste",  "Intitulé",   "Compte",       "Genre",    "Montant", "Num",         "Pièce",
    "Rapprochement", "Divers", "Nom payeur", "Justificatif", "Activité", "Banque",  "N° du chèque"};

// Both sheets from one query each, every format known up front, in the
// library's constant-memory mode.
void writeFloorWorkbook(sqlite3 *db, const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    auto base = [&] {
        lxw_format *f = workbook_add_format(wb);
        format_set_font_size(f, 8);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    };
    lxw_format *header = base();
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_text_wrap(header);
    const QByteArray money =
        core::workbook::numberFormatFromFrench(QStringLiteral("#######,00 €;#######,00 €;0,00 €;")).toUtf8();
    std::array<lxw_format *, 15> cells{};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        cells[c] = base();
        const int a = kExportColumns[c].align;
        if (a)
            format_set_align(cells[c], a == 1 ? LXW_ALIGN_CENTER : LXW_ALIGN_RIGHT);
    }
    format_set_num_format(cells[0], "dd/mm/yyyy");
    format_set_num_format(cells[5], money.constData());

    struct Ledger {
        const char *table, *amount, *sheet;
    };
    const std::array<Ledger, 2> ledgers{
        {{"Recettes", "Montant recette", "Recettes"}, {"Depenses", "Montant depense", "Dépenses"}}};
    for (const auto &[table, amount, sheet] : ledgers) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, sheet);
        QByteArray sql = "SELECT ";
        for (std::size_t c = 0; c < kExportColumns.size(); ++c)
            sql += QByteArray(c ? ",\"" : "\"") +
                   (kExportColumns[c].field ? kExportColumns[c].field : amount) + "\"";
        sql += QByteArray(" FROM \"") + table + "\"" + kByKey;
        for (std::size_t c = 0; c < kExportColumns.size(); ++c) {
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), kExportColumns[c].width, nullptr);
            worksheet_write_string(ws, 0, lxw_col_t(c), kExportTitles[c], header);
        }
        worksheet_set_margins(ws, 0.3, 0.3, 0.8, 0.8);
        worksheet_set_landscape(ws);
        worksheet_center_horizontally(ws);
        worksheet_set_print_scale(ws, 70);
        sqlite3_stmt *st = prepare(db, sql);
        lxw_row_t row = 1;
        while (sqlite3_step(st) == SQLITE_ROW) {
            worksheet_set_row(ws, row, 15, nullptr);
            for (int c = 0; c < int(kExportColumns.size()); ++c) {
                const auto col = lxw_col_t(c);
                lxw_format *f = cells[std::size_t(c)];
                if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                    worksheet_write_blank(ws, row, col, f);
                } else if (c == 0) {
                    const QDate d = QDate::fromString(textAt(st, c), Qt::ISODate);
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, row, col, &dt, f);
                } else if (c == 5) {
                    worksheet_write_number(ws, row, col, sqlite3_column_double(st, c), f);
                } else if (c == 11) {
                    worksheet_write_string(ws, row, col, sqlite3_column_int(st, c) ? "Oui" : "Non", f);
                } else {
                    worksheet_write_string(ws, row, col, textAt(st, c).toUtf8().constData(), f);
                }
            }
            ++row;
        }
        sqlite3_finalize(st);
    }
    if (const lxw_error err = workbook_close(wb))
        throw std::runtime_error(lxw_strerror(err));
}

void BM_ComptaWorkbook_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath(QStringLiteral("Compta.xlsx"));
    for (auto _ : state)
        writeFloorWorkbook(f.db, path);
}

BENCHMARK(BM_OpenLedger_window)->Name("BM_OpenLedger/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLedger_floor)->Name("BM_OpenLedger/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchTab_window)->Name("BM_SwitchTab/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchTab_floor)->Name("BM_SwitchTab/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Modify_window)->Name("BM_Modify/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Modify_floor)->Name("BM_Modify/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pointing_window)->Name("BM_Pointing/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pointing_floor)->Name("BM_Pointing/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComptaWorkbook_window)->Name("BM_ComptaWorkbook/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComptaWorkbook_floor)->Name("BM_ComptaWorkbook/floor")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv,
                                      {{"BM_OpenLedger", 3},
                                       {"BM_SwitchTab", 3},
                                       {"BM_Modify", 3},
                                       {"BM_Pointing", 3},
                                       {"BM_ComptaWorkbook", 2}});
}
