// The player list on the large club (3 000 members): opening the window
// (the first tab's rows), switching tabs, sorting by category, a quick-search
// keystroke, and the player workbook. Each case has a floor: the same rows
// read by a plain SQLite query on a copy of the data file (the program holds
// the file exclusively), and for the workbook the same cells written by bare
// libxlsxwriter calls from such a query.
//
// Pairs are named BM_Case/window and BM_Case/floor; the console output ends
// with each pair's ratio. Budgets: opening and tab switching within 3x their
// floor, the workbook within 2x.

#include "bench/ClubGenerator.h"
#include "bench/LargeClub.h"
#include "bench/RatioReporter.h"

#include "data/AppFolders.h"
#include "data/DataFolder.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "members/playerlist/PlayerWorkbook.h"
#include "members/playerlist/TListeJoueurs.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <iomanip>
#include <map>
#include <memory>
#include <stdexcept>

using namespace corvane;
using namespace corvane::members::playerlist;

namespace {

// ---------------------------------------------------------------- fixture

using Fixture = bench::LargeClub;

// Returns the shared large club; each case fetches it through here, and its md and db members are
// all the cases use.
Fixture &fixture()
{
    return bench::largeClub();
}

// ---------------------------------------------------------------- floors

const char *const kGridColumns =
    "\"Nom\",\"Prenom\",\"Date de naissance\",\"Num license\",\"Date de paiement\",\"Cotisation\",\"Paye\","
    "\"Restant du\",\"Categorie\",\"Equipe\",\"Classement S\",\"Classement D\",\"Classement DM\",\"Type "
    "activite\","
    "\"Num licence educateur\",\"Poste joue\",\"Num maillot\",\"Pied\",\"Dispo\",\"Date modification\","
    "\"Autorisation parentale\",\"Date entree\",\"Date sortie\",\"Num bordereau\",\"Nepasenvoyer\","
    "\"Survetement\",\"Taille survetement\",\"Autorisation publ Web\",\"Educateur\",\"Nom du payeur\","
    "\"Distinction\",\"Arbitre\",\"ArbitreDelegue\",\"Membre bureau\",\"Titre\",\"Mutation\","
    "\"Departement origine\",\"Sigle club origine\"";

// Steps a query to its end, each column turned into a QString as a grid
// would show it. Returns the rows read.
int readRows(sqlite3 *db, const QByteArray &sql, const QString &bound = {})
{
    // A statement that fails to prepare throws with SQLite's message, which ends the run instead
    // of timing an empty read.
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // A null QString means the statement has no parameter; an empty but non-null one would still
    // bind ?1 as empty text.
    if (!bound.isNull()) {
        const QByteArray b = bound.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is destroyed
        // when this block ends.
        sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    const int columns = sqlite3_column_count(st);
    int rows = 0;
    // The loop stops on SQLITE_DONE and on any error code alike, so the count is simply the rows
    // stepped before either.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            // A NULL column yields a null pointer with zero bytes, which becomes an empty QString;
            // DoNotOptimize keeps each conversion, the work the floor charges for, from being
            // dropped.
            benchmark::DoNotOptimize(QString::fromUtf8(text, sqlite3_column_bytes(st, c)));
        }
        ++rows;
    }
    // Finalized on the normal path only; the throw above happens before a statement exists.
    sqlite3_finalize(st);
    return rows;
}

// Name order with ties broken by first name, then by birth date as stored.
const QByteArray kByName = QByteArrayLiteral(" ORDER BY \"Nom\" COLLATE NOCASE, \"Prenom\" COLLATE NOCASE, "
                                             "\"Date de naissance\"");

// The optional clause must begin with a space; the default reads the whole table with the 38 grid
// columns.
QByteArray select(const char *where = "")
{
    return QByteArray("SELECT ") + kGridColumns + " FROM \"Joueurs\"" + where;
}

// ?1 takes the category name. Rows whose team equals the fixed string are left out only when
// either flag is set. Coalesce turns a NULL flag into 0; without it, NULL flags on such a row
// would make the NOT(...) NULL and drop the row.
const QByteArray kCategoryWhere = " WHERE \"Categorie\" = ?1 AND NOT (\"Equipe\" = 'xxxxxxxx' AND "
                                  "(coalesce(\"Educateur\",0) OR coalesce(\"Membre bureau\",0)))";

// ---------------------------------------------------------------- window

struct OpenWindow {
    // Owns the window for the whole case, so each iteration times only the action and not
    // construction.
    std::unique_ptr<members::TListeJoueurs> w;
    OpenWindow()
        : w(std::make_unique<members::TListeJoueurs>(*fixture().md, QLatin1Char('T')))
    {
        w->prepare();
    }
    ~OpenWindow()
    {
        // The window is closed through its quit button before it is destroyed, in the same order
        // BM_OpenList_window uses.
        w->quitButton()->click();
        w.reset();
    }
};

// BM_SwitchTab_floor queries categories[7] as its counterpart to this tab.
int seniorsTab()
{
    return 8; // men's slot 7
}

void BM_OpenList_window(benchmark::State &state)
{
    // Called before the loop so that any first-call work in bench::largeClub() falls outside the
    // timed iterations.
    fixture();
    for (auto _ : state) {
        auto w = std::make_unique<members::TListeJoueurs>(*fixture().md, QLatin1Char('T'));
        w->prepare();
        // The rows the grid shows first.
        const int n = std::min(40, w->currentTable()->recordCount());
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 38; ++c)
                benchmark::DoNotOptimize(w->grid(0)->model()->index(r, c).data());
        // Closing and destroying the window is paused, so each iteration charges only
        // construction, prepare() and the first cells.
        state.PauseTiming();
        w->quitButton()->click();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_OpenList_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    // The floor reads every row, not just the first 40, in the name order.
    const QByteArray sql = select() + kByName;
    for (auto _ : state)
        benchmark::DoNotOptimize(readRows(f.db, sql));
}

void BM_SwitchTab_window(benchmark::State &state)
{
    OpenWindow open;
    // Starting from false, odd iterations show the seniors tab and even ones the all tab, so each
    // iteration is a real switch.
    bool seniors = false;
    for (auto _ : state) {
        seniors = !seniors;
        open.w->setPlayerTab(seniors ? seniorsTab() : TabTous);
        benchmark::DoNotOptimize(open.w->currentTable()->recordCount());
    }
}

void BM_SwitchTab_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    // Bound to ?1 on seniors iterations; the all query has no parameter, so its call leaves bound
    // null.
    const QString category = data::parametres().categories[7];
    const QByteArray seniors = select(kCategoryWhere.constData()) + kByName;
    const QByteArray all = select() + kByName;
    bool s = false;
    for (auto _ : state) {
        s = !s;
        benchmark::DoNotOptimize(s ? readRows(f.db, seniors, category) : readRows(f.db, all));
    }
}

void BM_SortCategory_window(benchmark::State &state)
{
    OpenWindow open;
    bool byCategory = false;
    for (auto _ : state) {
        // Alternates between category and name order so no iteration asks for the sort already in
        // place.
        byCategory = !byCategory;
        open.w->setSort(byCategory ? PlayerSort::Categorie : PlayerSort::Nom);
        benchmark::DoNotOptimize(open.w->currentTable()->recNo());
    }
}

void BM_SortCategory_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    // Within a category, rows fall back to name order, then first name.
    const QByteArray byCategory = select() +
                                  " ORDER BY \"Categorie\" COLLATE NOCASE, \"Nom\" COLLATE NOCASE, "
                                  "\"Prenom\" COLLATE NOCASE";
    const QByteArray byName = select() + kByName;
    bool c = false;
    for (auto _ : state) {
        c = !c;
        benchmark::DoNotOptimize(readRows(f.db, c ? byCategory : byName));
    }
}

// One letter typed in the grid, then the text forgotten again (Escape), as a
// user typing the start of a name.
void BM_QuickSearch_window(benchmark::State &state)
{
    OpenWindow open;
    QWidget *grid = open.w->grid(0);
    // Ten letters cycled by k % 10, so successive keystrokes land on different starting names.
    const char letters[] = "bcdfglmprt";
    int k = 0;
    for (auto _ : state) {
        const QChar letter = QLatin1Char(letters[k++ % 10]);
        // The key code is derived from the letter because Qt::Key_A through Qt::Key_Z are
        // consecutive; for example, 'd' gives Key_A + 3, which is Key_D.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter.unicode() - 'a'), Qt::NoModifier,
                        QString(letter));
        QApplication::sendEvent(grid, &press);
        benchmark::DoNotOptimize(open.w->currentTable()->recNo());
        // Escape is sent outside the timing so the next letter starts a new search rather than
        // extending the previous text.
        state.PauseTiming();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(grid, &escape);
        state.ResumeTiming();
    }
}

void BM_QuickSearch_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    // Finds the first row, in name order, whose name is at or after the typed letter without
    // regard to case. For example, 'm' returns the first name starting with m or later.
    const QByteArray sql = select(" WHERE \"Nom\" >= ?1 COLLATE NOCASE") + kByName + " LIMIT 1";
    const char letters[] = "bcdfglmprt";
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(readRows(f.db, sql, QString(QLatin1Char(letters[k++ % 10]))));
}

// ---------------------------------------------------------------- workbook

void BM_PlayerWorkbook_window(benchmark::State &state)
{
    OpenWindow open;
    QTemporaryDir out;
    // The message saying where the file went is answered at once.
    ui::Messages::setHandler([](const ui::Message &) { return ui::Button::Ok; });
    for (auto _ : state) {
        // No progress or parent objects are passed. A false return marks the case as failed rather
        // than timing an incomplete export.
        if (!exportPlayerWorkbook(*open.w->currentTable(), data::parametres(), nullptr, nullptr, out.path()))
            state.SkipWithError("export failed");
    }
    // Clears the handler so later cases get the default message handling.
    ui::Messages::setHandler({});
}

// The same cells from one query, each format known up front, in the
// library's constant-memory mode as the writer uses it.
void writeFloorWorkbook(sqlite3 *db, const QString &path)
{
    // Selecting the workbook columns in order makes statement column c the workbook column c. The
    // team then sits at index ncol and the extra umpire flag at ncol + 1.
    const auto &columns = workbookColumns();
    const std::vector<PlayerTab> tabs = playerTabs(data::parametres());
    QByteArray sql = "SELECT ";
    for (std::size_t c = 0; c < columns.size(); ++c)
        sql += (c ? ",\"" : "\"") + columns[c].field.toUtf8() + "\"";
    sql += ",\"Equipe\",\"Arbitre Table\" FROM \"Joueurs\"" + kByName;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));

    // Constant-memory mode flushes each row as the next begins, so rows on a sheet must be written
    // in increasing order; the next counters keep to that.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // Applies the font size, border and vertical alignment that every format shares, and returns
    // the same pointer for chaining.
    auto base = [&](lxw_format *f) {
        format_set_font_size(f, 8);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    };
    lxw_format *header = base(workbook_add_format(wb));
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_text_wrap(header);
    // Eight formats built before any row. For example, a centred date on an unpaid row uses
    // cells[1][1][1].
    lxw_format *cells[2][2][2]; // [centred][grey][date]
    for (int centre = 0; centre < 2; ++centre)
        for (int grey = 0; grey < 2; ++grey)
            for (int date = 0; date < 2; ++date) {
                lxw_format *f = base(workbook_add_format(wb));
                if (centre)
                    format_set_align(f, LXW_ALIGN_CENTER);
                if (grey) {
                    format_set_pattern(f, LXW_PATTERN_SOLID);
                    format_set_bg_color(f, 0xC0C0C0);
                }
                if (date)
                    format_set_num_format(f, "dd/mm/yyyy");
                cells[centre][grey][date] = f;
            }
    std::vector<lxw_worksheet *> sheets;
    // Every sheet's first data row is 1, because row 0 holds the headers.
    std::vector<int> next(WorkbookSheetCount, 1);
    for (const QString &name : workbookSheetNames(tabs)) {
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.toUtf8().constData());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Columns with no positive width keep the default width.
            if (columns[c].width > 0)
                worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), columns[c].width, nullptr);
            worksheet_write_string(ws, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), header);
        }
        worksheet_set_margins(ws, 0.3, 0.3, 0.8, 0.8);
        worksheet_set_landscape(ws);
        worksheet_center_horizontally(ws);
        worksheet_set_print_scale(ws, 70);
        sheets.push_back(ws);
    }
    const int ncol = int(columns.size());
    const QString noTeam = NoTeam;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
        };
        auto flag = [st](int c) { return sqlite3_column_int(st, c) != 0; };
        // Columns L (category), AL (committee), AJ (coach), AR, AT (umpires), J (paid).
        const QString categorie = text(11);
        const bool bureau = flag(37), coach = flag(35), arbitre = flag(43) || flag(45) || flag(ncol + 1);
        std::vector<int> to;
        // Only the first category sheet matching the category is considered; break stops the scan
        // even when the row is excluded.
        for (int s = 0; s < WorkbookSheetCount; ++s) {
            const PlayerTab &tab = tabs[std::size_t(sheetTab(s))];
            if (tab.kind == TabKind::Categorie && tab.category == categorie) {
                // The same exclusion as kCategoryWhere: a coach or committee member whose team is
                // the no-team value goes only to the extra sheets.
                if (!(text(ncol) == noTeam && (coach || bureau)))
                    to.push_back(s);
                break;
            }
        }
        // A row can also go to sheets 16, 17 and 18, so one player can appear on up to four
        // sheets.
        if (bureau)
            to.push_back(16);
        if (coach)
            to.push_back(17);
        if (arbitre)
            to.push_back(18);
        // A zero in column 9 gives grey = 1, so unpaid rows get the solid grey fill.
        const int grey = flag(9) ? 0 : 1;
        for (int s : to) {
            lxw_worksheet *ws = sheets[std::size_t(s)];
            // The post-increment hands out rows 1, 2, 3… per sheet, which keeps the order that
            // constant-memory mode requires.
            const auto row = lxw_row_t(next[std::size_t(s)]++);
            worksheet_set_row(ws, row, 15, nullptr);
            for (int c = 0; c < ncol; ++c) {
                const bool centre = columns[std::size_t(c)].centred;
                const int type = sqlite3_column_type(st, c);
                // Column 2 holds an ISO date; it is written as a real date with a zero time and
                // the dd/mm/yyyy format, not as text.
                if (c == 2 && type != SQLITE_NULL) {
                    const QDate d = QDate::fromString(text(c), Qt::ISODate);
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, row, lxw_col_t(c), &dt, cells[centre][grey][1]);
                } else if (type == SQLITE_INTEGER && (c == 9 || c >= 14)) {
                    worksheet_write_string(ws, row, lxw_col_t(c), flag(c) ? "Oui" : "Non",
                                           cells[centre][grey][0]);
                } else if (type == SQLITE_NULL) {
                    // NULL cells are still written blank with the row's format, so borders and
                    // grey fill stay continuous.
                    worksheet_write_blank(ws, row, lxw_col_t(c), cells[centre][grey][0]);
                } else {
                    worksheet_write_string(ws, row, lxw_col_t(c), text(c).toUtf8().constData(),
                                           cells[centre][grey][0]);
                }
            }
        }
    }
    sqlite3_finalize(st);
    // Closing writes the file; a failure throws with the library's message.
    if (const lxw_error err = workbook_close(wb))
        throw std::runtime_error(lxw_strerror(err));
}

void BM_PlayerWorkbook_floor(benchmark::State &state)
{
    Fixture &f = fixture();
    QTemporaryDir out;
    // Every iteration writes the same path, replacing the previous workbook.
    const QString path = QDir(out.path()).filePath(PlayerWorkbookName);
    for (auto _ : state)
        writeFloorWorkbook(f.db, path);
}

// The window/floor suffixes pair cases for the ratio report. The quick-search pair is reported in
// microseconds because one keystroke is far shorter than the other cases.
BENCHMARK(BM_OpenList_window)->Name("BM_OpenList/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenList_floor)->Name("BM_OpenList/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchTab_window)->Name("BM_SwitchTab/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchTab_floor)->Name("BM_SwitchTab/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCategory_window)->Name("BM_SortCategory/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortCategory_floor)->Name("BM_SortCategory/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickSearch_window)->Name("BM_QuickSearch/window")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickSearch_floor)->Name("BM_QuickSearch/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerWorkbook_window)->Name("BM_PlayerWorkbook/window")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerWorkbook_floor)->Name("BM_PlayerWorkbook/floor")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Budgets are given as the allowed window-to-floor ratio. Sorting and quick search have no
    // entry here.
    return bench::runWindowBenchmarks(argc, argv,
                                      {{"BM_OpenList", 3}, {"BM_SwitchTab", 3}, {"BM_PlayerWorkbook", 2}});
}
