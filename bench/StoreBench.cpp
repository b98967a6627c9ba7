// Each case of the store runs beside its floor: the same work written
// directly with sqlite3 calls on a copy of the same file, reading every
// column by its stored type and converting text to QString as the cursor
// does. "BM_Case/cursor" (or "/query" for the keyed reads) and "BM_Case/floor"
// make a pair; the console output ends with the ratio of each pair.

#include "bench/ClubGenerator.h"
#include "bench/RatioReporter.h"

#include "data/BulkCopy.h"
#include "data/DatabaseCopy.h"
#include "data/ModuleData.h"
#include "data/Money.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/Table.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace corvane;
using data::Money;
using data::Session;
using data::Table;

const QString kMembersTable = QStringLiteral("Joueurs");
const QString kReceiptsTable = QStringLiteral("Recettes");
const QString kExpensesTable = QStringLiteral("Depenses");
// Holds the receipts followed by the expenses, each in its own order, so it has kLedgerRows rows.
const QString kSource = QStringLiteral("BenchSource");    // receipts and expenses, 40 000 rows
const QString kDestination = QStringLiteral("BenchDest"); // emptied before each copy
// Semicolon-separated, the form Table::locate takes; prepare splits it to read the three values.
const QString kLocateFields = QStringLiteral("Num license;Nom;Prenom");
const QString kEditedField = QStringLiteral("Commentaires");
constexpr int kLocates = 100;
constexpr int kReceiptLookups = 100;
constexpr int kEdits = 1000;
// Each bulk copy must append exactly this many rows, since it copies the whole source.
constexpr int kLedgerRows = bench::kReceipts + bench::kExpenses;

// Members older than 18 at the end of the season.
const QDate kAdultCutoff = QDate(bench::kSeasonYear, 6, 30).addYears(-18);

// ---------------------------------------------------------------- floor helpers

[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    // Appends SQLite's latest message for the connection, so a failed floor step names its cause.
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Runs one or more statements and discards any rows; a failing statement throws.
void floorExec(sqlite3 *db, const QString &sql)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, "exec");
}

// Owns one prepared statement and finalizes it once on destruction. It cannot be copied, so the
// statement is never finalized twice.
class FloorStatement {
public:
    FloorStatement(sqlite3 *db, const QString &sql)
        : db_(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
            fail(db, "prepare");
    }
    ~FloorStatement() { sqlite3_finalize(stmt_); }
    FloorStatement(const FloorStatement &) = delete;
    FloorStatement &operator=(const FloorStatement &) = delete;

    sqlite3_stmt *get() const { return stmt_; }
    // Returns true on a row and false at the end, and throws on any other code, so a `while
    // (step())` loop stops only at the true end.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail(db_, "step");
        return false;
    }
    void bindText(int position, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed when this method
        // returns.
        sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

QString columnText(sqlite3_stmt *st, int column)
{
    // sqlite3_column_bytes is called after sqlite3_column_text, so it counts the UTF-8 bytes of
    // the text just fetched. A NULL column gives a null pointer and 0 bytes, so the result is an
    // empty QString.
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

// Reads every column of the current row with the function of its stored type.
void readRow(sqlite3_stmt *st, int columns)
{
    for (int c = 0; c < columns; ++c) {
        // NULL columns take the default branch and read nothing.
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(st, c);
            benchmark::DoNotOptimize(v);
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, c);
            benchmark::DoNotOptimize(v);
            break;
        }
        case SQLITE_TEXT: {
            QString v = columnText(st, c);
            benchmark::DoNotOptimize(v);
            break;
        }
        case SQLITE_BLOB: {
            QByteArray v(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
            benchmark::DoNotOptimize(v);
            break;
        }
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------- the club

// Generated once per process. The store holds its file exclusively, so the
// cursor cases and the floors each work on their own copy of it.
class Club {
public:
    Club()
    {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        const QString generated = dir_.filePath(QStringLiteral("club"));
        QElapsedTimer timer;
        timer.start();
        bench::generateLargeClub(generated);
        std::fprintf(stderr, "Large club generated in %.1f s in %s\n", double(timer.elapsed()) / 1000,
                     qPrintable(dir_.path()));
        // prepare runs on the generated file before any copy is made, so both copies hold the same
        // source, destination and rows. The cursor and the floor then compare on identical data.
        prepare(QDir(generated).filePath(QStringLiteral("Corvane.db")));

        const QString cursorFile = copyOf(generated, QStringLiteral("cursor"));
        const QString floorFile = copyOf(generated, QStringLiteral("floor"));
        session_ = Session::open(cursorFile);
        md_ = std::make_unique<data::ModuleData>(*session_);
        openFloor(floorFile);
    }
    ~Club()
    {
        // The module is made from *session_, so it is reset before the session. dir_ is declared
        // first and is therefore destroyed after both.
        md_.reset();
        session_.reset();
        if (floor_)
            sqlite3_close_v2(floor_);
    }
    Club(const Club &) = delete;
    Club &operator=(const Club &) = delete;

    Session &session() { return *session_; }
    data::ModuleData &md() { return *md_; }
    sqlite3 *floor() { return floor_; }

    // The columns a cursor loads: rowid, the hidden position, every field.
    const QString &columns(const QString &table) const { return columns_.at(table); }
    // at() throws std::out_of_range for any table other than the members and receipts that prepare
    // filled.
    const data::TableDef &definition(const QString &table) const { return definitions_.at(table); }

    QVariantList locateValues;        // "Num license;Nom;Prenom" of a member near the end
    std::vector<qint64> editedRowids; // the first members in the cursor's order
    int adultsActive = 0;             // what the filter must count
    Money receiptsTotal;              // what the total must give
    std::vector<int> feeNumbers;      // fee receipts spread over the ledger
    QString account;                  // the account of the most receipts
    Money accountTotal;               // what its receipts sum to
    QStringList destinationSchema;    // CREATE statements of the copy's destination

private:
    // Adds the copy's source and destination, and reads what the cases check.
    void prepare(const QString &file)
    {
        // This session is closed when prepare returns, before copyOf runs. A -wal file left behind
        // at that point makes copyOf refuse to copy.
        std::unique_ptr<Session> s = Session::open(file);
        for (const QString &t : {kMembersTable, kReceiptsTable}) {
            const data::TableDef &def = s->definition(t);
            definitions_[t] = def;
            // The order is rowid, _ordre, then fields in definition order, so field i of the
            // definition is column i + 2 of these statements.
            QStringList cols{QStringLiteral("rowid"), QStringLiteral("\"_ordre\"")};
            for (const data::FieldDef &f : def.fields)
                cols.append(data::quoted(f.name));
            columns_[t] = cols.join(QLatin1Char(','));
        }

        const data::TableDef &receipts = definitions_.at(kReceiptsTable);
        QStringList fields;
        for (const data::FieldDef &f : receipts.fields)
            fields.append(data::quoted(f.name));
        const QString list = fields.join(QLatin1Char(','));
        {
            Session::Transaction tx(*s);
            s->createTable(receipts, kSource);
            // The INSERT names only the receipts' fields, so the expenses table must have every
            // one of them.
            for (const QString &from : {kReceiptsTable, kExpensesTable})
                s->exec(QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3 ORDER BY \"_ordre\"")
                            .arg(data::quoted(kSource), list, data::quoted(from)));
            // _ordre takes the insertion rowid: rows 1 to kReceipts are receipts and the expenses
            // follow, which fixes the order in which the source is read.
            s->exec(QStringLiteral("UPDATE %1 SET \"_ordre\"=rowid").arg(data::quoted(kSource)));
            // Half the source is expenses, which name no payer: the
            // destination takes the expenses' rules (same fields and key).
            s->createTable(s->definition(kExpensesTable), kDestination);
            tx.commit();
        }
        // type='index' is 0 for the table, so its CREATE comes before the CREATE INDEX statements
        // and floorBulkCopy can replay them in this order. Automatic indexes have no sql and are
        // left out.
        data::Statement schema(
            *s, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name=? AND sql IS NOT NULL "
                               "ORDER BY type='index'"));
        schema.bindText(1, kDestination);
        while (schema.step())
            destinationSchema.append(schema.columnText(0));

        Table members(s.get(), kMembersTable);
        members.open();
        // These are the first kEdits members in the cursor's default order. cursorEdits walks from
        // first() in that same order, so both edit cases change the same records.
        for (members.first(); !members.eof() && int(editedRowids.size()) < kEdits; members.next())
            editedRowids.push_back(members.bookmark().rowid);
        // Near the end of the table's order, a member with a licence number.
        members.last();
        // Five records back from the last one, then further back until a record has a licence
        // number.
        members.moveBy(-5);
        while (members.isNull(QStringLiteral("Num license")))
            members.prior();
        for (const QString &f : kLocateFields.split(QLatin1Char(';')))
            locateValues.append(members.value(f));
        members.close();

        data::Statement count(*s,
                              QStringLiteral("SELECT count(*) FROM \"Joueurs\" WHERE \"Situation\"='ACTIF' "
                                             "AND \"Date de naissance\"<?"));
        // Dates are compared as ISO text, whose character order matches date order, as in
        // floorFilter.
        count.bindText(1, kAdultCutoff.toString(Qt::ISODate));
        count.step();
        adultsActive = int(count.columnInt(0));
        data::Statement total(*s, QStringLiteral("SELECT \"Montant recette\" FROM \"Recettes\""));
        // Each row is summed through Money::fromDouble, as the cases sum it, so the totals can be
        // compared with ==.
        while (total.step())
            receiptsTotal += Money::fromDouble(total.columnDouble(0));

        data::Statement fees(
            *s, QStringLiteral("SELECT \"Num\" FROM \"Recettes\" WHERE \"Poste\"=? ORDER BY rowid"));
        fees.bindText(1, finances::FeeCategory);
        std::vector<int> all;
        while (fees.step())
            all.push_back(int(fees.columnInt(0)));
        // Index all.size()*k/100 spreads the lookups evenly. With 2000 fees they are 0, 20, …,
        // 1980. With 50 fees they are 0, 0, 1, 1, …, so numbers repeat. With no fees there are no
        // lookups.
        for (int k = 0; k < kReceiptLookups && !all.empty(); ++k)
            feeNumbers.push_back(all[all.size() * size_t(k) / kReceiptLookups]);
        // Ties in the count are broken by whatever order SQLite returns.
        data::Statement busiest(*s, QStringLiteral("SELECT \"Compte\" FROM \"Recettes\" GROUP BY \"Compte\" "
                                                   "ORDER BY count(*) DESC LIMIT 1"));
        busiest.step();
        account = busiest.columnText(0);
        data::Statement sum(
            *s, QStringLiteral("SELECT \"Montant recette\" FROM \"Recettes\" WHERE \"Compte\"=?"));
        sum.bindText(1, account);
        while (sum.step())
            accountTotal += Money::fromDouble(sum.columnDouble(0));
    }

    QString copyOf(const QString &generated, const QString &name)
    {
        const QString from = QDir(generated).filePath(QStringLiteral("Corvane.db"));
        // Only the main file is copied, so changes still in a -wal file would be missing from the
        // copy.
        if (QFile::exists(from + QStringLiteral("-wal")))
            throw std::runtime_error("the generated file was not checkpointed");
        QDir(dir_.path()).mkpath(name);
        // Both copies keep the name Corvane.db, each in its own subfolder.
        const QString to = QDir(dir_.filePath(name)).filePath(QStringLiteral("Corvane.db"));
        if (!QFile::copy(from, to))
            throw std::runtime_error("cannot copy the generated file");
        return to;
    }

    // The floor's connection is set up as the store sets up its own.
    void openFloor(const QString &file)
    {
        // NOMUTEX: the connection is used from one thread only.
        if (sqlite3_open_v2(file.toUtf8().constData(), &floor_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            fail(floor_, "open");
        sqlite3_busy_timeout(floor_, 250);
        floorExec(floor_, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        floorExec(floor_, QStringLiteral("PRAGMA journal_mode=WAL"));
        floorExec(floor_, QStringLiteral("PRAGMA synchronous=FULL"));
        // The empty exclusive transaction takes the file lock now. Under locking_mode=EXCLUSIVE
        // the lock stays after COMMIT, so the timed loops never acquire it.
        floorExec(floor_, QStringLiteral("BEGIN EXCLUSIVE"));
        floorExec(floor_, QStringLiteral("COMMIT"));
    }

    QTemporaryDir dir_; // removed last, once both connections are closed
    std::unique_ptr<Session> session_;
    std::unique_ptr<data::ModuleData> md_;
    sqlite3 *floor_ = nullptr;
    std::map<QString, QString> columns_;
    std::map<QString, data::TableDef> definitions_;
};

Club *club(benchmark::State &state)
{
    // Built at most once per process. A failure is kept in error, so later cases are skipped with
    // the same message and generation is not retried.
    static std::unique_ptr<Club> instance;
    static std::string error;
    if (!instance && error.empty()) {
        try {
            instance = std::make_unique<Club>();
        } catch (const std::exception &e) {
            error = std::string("setup failed: ") + e.what();
        }
    }
    // error is static, so the text passed to SkipWithError stays valid after this function
    // returns.
    if (!instance)
        state.SkipWithError(error.c_str());
    return instance.get();
}

// Each case body reports a broken expectation as an exception, so that a
// case never passes for having done less work than its pair.
template <typename Body> void runCase(benchmark::State &state, Body body)
{
    Club *c = club(state);
    if (!c)
        return;
    try {
        body(state, *c);
    } catch (const std::exception &e) {
        // A thrown expectation or setup error marks only this case as skipped, with its message.
        state.SkipWithError(e.what());
    }
}

void expect(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// ---------------------------------------------------------------- walks

using Ordering = void (*)(Table &);

void cursorWalk(benchmark::State &state, Club &c, Ordering order)
{
    for (auto _ : state) {
        // A new Table is made in each iteration, so setting the order and opening are timed along
        // with the reads.
        Table t(&c.session(), kMembersTable);
        order(t);
        t.open();
        const int n = int(t.definition().fields.size());
        int rows = 0;
        for (t.first(); !t.eof(); t.next()) {
            for (int i = 0; i < n; ++i) {
                QVariant v = t.value(i);
                benchmark::DoNotOptimize(v);
            }
            ++rows;
        }
        expect(rows == bench::kMembers, "not every member was read");
    }
}

void floorWalk(benchmark::State &state, Club &c, const QString &orderBy)
{
    // orderBy is appended after FROM and is empty for the natural order. The statement is prepared
    // inside the loop, matching the cursor's open in each iteration.
    const QString sql = QStringLiteral("SELECT %1 FROM \"Joueurs\"").arg(c.columns(kMembersTable)) + orderBy;
    for (auto _ : state) {
        FloorStatement st(c.floor(), sql);
        const int n = sqlite3_column_count(st.get());
        int rows = 0;
        while (st.step()) {
            readRow(st.get(), n);
            ++rows;
        }
        expect(rows == bench::kMembers, "not every member was read");
    }
}

// The same order as a named index: text without case, in the index's fields.
QString orderByIndex(const Club &c, const QString &index)
{
    const data::TableDef &def = c.definition(kMembersTable);
    QStringList parts;
    // Example: an index on a text field A and a number field B gives ` ORDER BY "A" COLLATE
    // NOCASE, "B"`.
    for (const QString &f : def.index(index)->fields)
        parts.append(data::quoted(f) +
                     (data::isTextual(def.field(f).type) ? QStringLiteral(" COLLATE NOCASE") : QString()));
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------- filter

void cursorFilter(benchmark::State &state, Club &c)
{
    for (auto _ : state) {
        Table t(&c.session(), kMembersTable);
        t.open();
        // The predicate checks the same conditions as floorFilter's WHERE and prepare's count, so
        // all three must reach adultsActive.
        t.setFilterPredicate([](const data::RecordView &r) {
            return r.asString(QStringLiteral("Situation")) == QLatin1String("ACTIF") &&
                   r.asDate(QStringLiteral("Date de naissance")) < kAdultCutoff;
        });
        const int count = t.recordCount();
        expect(count == c.adultsActive, "wrong count");
    }
}

void floorFilter(benchmark::State &state, Club &c)
{
    const QString sql =
        QStringLiteral("SELECT %1 FROM \"Joueurs\" WHERE \"Situation\"=? AND \"Date de naissance\"<?")
            .arg(c.columns(kMembersTable));
    for (auto _ : state) {
        FloorStatement st(c.floor(), sql);
        st.bindText(1, QStringLiteral("ACTIF"));
        st.bindText(2, kAdultCutoff.toString(Qt::ISODate));
        const int n = sqlite3_column_count(st.get());
        int count = 0;
        while (st.step()) {
            readRow(st.get(), n);
            ++count;
        }
        expect(count == c.adultsActive, "wrong count");
    }
}

// ---------------------------------------------------------------- locate

void cursorLocate(benchmark::State &state, Club &c)
{
    // The table is opened once, outside the timed loop, so only the searches are measured: 100 per
    // iteration for the same member.
    Table t(&c.session(), kMembersTable);
    t.open();
    for (auto _ : state) {
        for (int k = 0; k < kLocates; ++k)
            expect(t.locate(kLocateFields, c.locateValues), "member not found");
    }
}

// Without an index on the licence, both sides read the whole table; the
// floor steps to the end so that it never stops earlier than the cursor.
void floorLocate(benchmark::State &state, Club &c)
{
    FloorStatement st(
        c.floor(),
        QStringLiteral(
            "SELECT rowid FROM \"Joueurs\" WHERE \"Num license\"=? AND \"Nom\"=? AND \"Prenom\"=?"));
    for (auto _ : state) {
        for (int k = 0; k < kLocates; ++k) {
            // Bindings survive sqlite3_reset. They are set again for each search so that every
            // search includes the conversion to UTF-8.
            for (int i = 0; i < 3; ++i)
                st.bindText(i + 1, c.locateValues[i].toString());
            int found = 0;
            while (st.step()) {
                const qint64 rowid = sqlite3_column_int64(st.get(), 0);
                benchmark::DoNotOptimize(rowid);
                ++found;
            }
            // The reset lets the next search run the statement again. found must be exactly 1, so
            // two members sharing licence, name and first name would also fail.
            sqlite3_reset(st.get());
            expect(found == 1, "member not found");
        }
    }
}

// ---------------------------------------------------------------- total

void cursorTotal(benchmark::State &state, Club &c)
{
    for (auto _ : state) {
        Table t(&c.session(), kReceiptsTable);
        t.open();
        // The field is looked up once per iteration, outside the row loop.
        const int amount = t.fieldIndex(QStringLiteral("Montant recette"));
        Money total;
        for (t.first(); !t.eof(); t.next())
            total += Money::fromDouble(t.value(amount).toDouble());
        expect(total == c.receiptsTotal, "wrong total");
    }
}

void floorTotal(benchmark::State &state, Club &c)
{
    const QString sql = QStringLiteral("SELECT %1 FROM \"Recettes\"").arg(c.columns(kReceiptsTable));
    // Past rowid and the hidden position.
    const int amount = 2 + c.definition(kReceiptsTable).fieldIndex(QStringLiteral("Montant recette"));
    for (auto _ : state) {
        FloorStatement st(c.floor(), sql);
        const int n = sqlite3_column_count(st.get());
        Money total;
        while (st.step()) {
            readRow(st.get(), n);
            // readRow has already read this column. It is read again as a double, and
            // sqlite3_column_double also converts an amount stored as an integer.
            total += Money::fromDouble(sqlite3_column_double(st.get(), amount));
        }
        expect(total == c.receiptsTotal, "wrong total");
    }
}

// ---------------------------------------------------------------- keyed look-up and sum

// A fee receipt by its number, read whole into an entry.
void queryReceiptLookup(benchmark::State &state, Club &c)
{
    for (auto _ : state) {
        for (int num : c.feeNumbers) {
            // A lookup succeeds only when an entry comes back carrying the number that was asked
            // for.
            const auto e =
                finances::entryByNumber(c.md(), finances::EntryKind::Receipt, num, finances::FeeCategory);
            expect(e && e->num == num, "receipt not found");
        }
    }
}

void floorReceiptLookup(benchmark::State &state, Club &c)
{
    // Prepared once, outside the timing. When several fee receipts share a number, the first in
    // table order wins; rows with no _ordre are placed by rowid.
    FloorStatement st(c.floor(), QStringLiteral("SELECT %1 FROM \"Recettes\" WHERE \"Num\"=? AND \"Poste\"=? "
                                                "ORDER BY ifnull(\"_ordre\", rowid), rowid LIMIT 1")
                                     .arg(c.columns(kReceiptsTable)));
    const int n = sqlite3_column_count(st.get());
    for (auto _ : state) {
        for (int num : c.feeNumbers) {
            sqlite3_bind_int64(st.get(), 1, num);
            st.bindText(2, finances::FeeCategory);
            // Only the first matching row is read. If there is none, the case is skipped.
            expect(st.step(), "receipt not found");
            readRow(st.get(), n);
            // LIMIT 1 leaves no rows pending, so the reset only readies the statement for the next
            // number.
            sqlite3_reset(st.get());
        }
    }
}

void queryAccountSum(benchmark::State &state, Club &c)
{
    for (auto _ : state) {
        const Money total = finances::ledger(c.md(), finances::EntryKind::Receipt)
                                .where(QStringLiteral("Compte"), c.account)
                                .sum(QStringLiteral("Montant recette"));
        expect(total == c.accountTotal, "wrong sum");
    }
}

void floorAccountSum(benchmark::State &state, Club &c)
{
    FloorStatement st(c.floor(),
                      QStringLiteral("SELECT \"Montant recette\" FROM \"Recettes\" WHERE \"Compte\"=?"));
    for (auto _ : state) {
        // Rebound in each iteration. The reset after the loop lets the next iteration start the
        // statement from the top.
        st.bindText(1, c.account);
        Money total;
        while (st.step())
            total += Money::fromDouble(sqlite3_column_double(st.get(), 0));
        sqlite3_reset(st.get());
        expect(total == c.accountTotal, "wrong sum");
    }
}

// ---------------------------------------------------------------- bulk copy

void cursorBulkCopy(benchmark::State &state, Club &c)
{
    // The expenses' definition is copied once and reused to recreate the destination in every
    // round.
    const data::TableDef def = c.session().definition(kExpensesTable);
    for (auto _ : state) {
        // Recreating the destination is left out of the timing. The expectation below requires
        // every source row appended, with none updated or refused.
        state.PauseTiming();
        c.session().createTable(def, kDestination);
        state.ResumeTiming();
        const data::BulkCopyResult r =
            data::bulkCopy(c.session(), kSource, kDestination, data::BulkMode::AppendUpdate);
        expect(r.appended == kLedgerRows && r.updated == 0 && r.refused == 0, "copy incomplete");
    }
}

void floorBulkCopy(benchmark::State &state, Club &c)
{
    sqlite3 *db = c.floor();
    QStringList fields, marks;
    for (const data::FieldDef &f : c.definition(kReceiptsTable).fields) {
        fields.append(data::quoted(f.name));
        marks.append(QStringLiteral("?"));
    }
    const int n = int(fields.size());
    // The fields are read without _ordre, in the source's order. The insert has one ? per field
    // plus a last one for the new _ordre.
    const QString read = QStringLiteral("SELECT %1 FROM %2 ORDER BY \"_ordre\", rowid")
                             .arg(fields.join(QLatin1Char(',')), data::quoted(kSource));
    const QString insert =
        QStringLiteral("INSERT INTO %1(%2,\"_ordre\") VALUES(%3,?)")
            .arg(data::quoted(kDestination), fields.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (auto _ : state) {
        state.PauseTiming();
        // The table is dropped, then the saved CREATE statements are replayed (table first,
        // indexes after), all outside the timing.
        floorExec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(data::quoted(kDestination)));
        for (const QString &sql : c.destinationSchema)
            floorExec(db, sql);
        state.ResumeTiming();

        // A single immediate transaction holds the whole copy, with one commit at the end, as the
        // store's copy runs in one call.
        floorExec(db, QStringLiteral("BEGIN IMMEDIATE"));
        FloorStatement from(db, read);
        FloorStatement to(db, insert);
        sqlite3_stmt *src = from.get();
        sqlite3_stmt *dst = to.get();
        double ordre = 0;
        int rows = 0;
        while (from.step()) {
            for (int i = 0; i < n; ++i) {
                // Each value is bound with the function of its stored type, so it keeps its
                // storage class. Text goes through QString, as the store converts it.
                switch (sqlite3_column_type(src, i)) {
                case SQLITE_INTEGER:
                    sqlite3_bind_int64(dst, i + 1, sqlite3_column_int64(src, i));
                    break;
                case SQLITE_FLOAT:
                    sqlite3_bind_double(dst, i + 1, sqlite3_column_double(src, i));
                    break;
                case SQLITE_TEXT:
                    to.bindText(i + 1, columnText(src, i));
                    break;
                case SQLITE_BLOB:
                    sqlite3_bind_blob(dst, i + 1, sqlite3_column_blob(src, i), sqlite3_column_bytes(src, i),
                                      SQLITE_TRANSIENT);
                    break;
                default:
                    // Bindings from the previous row survive sqlite3_reset, so a NULL must be
                    // bound explicitly or the earlier value would be inserted.
                    sqlite3_bind_null(dst, i + 1);
                    break;
                }
            }
            // The first row gets _ordre 1, the next 2, and so on, following the source order.
            sqlite3_bind_double(dst, n + 1, ++ordre);
            // A failed insert throws from step(); a successful one returns false at SQLITE_DONE.
            to.step();
            sqlite3_reset(dst);
            ++rows;
        }
        floorExec(db, QStringLiteral("COMMIT"));
        expect(rows == kLedgerRows, "copy incomplete");
    }
}

// ---------------------------------------------------------------- edits

QString editText(int round, int k)
{
    // Example: round 2 with k = 0 gives "Relance n° 1 envoyée (passage 2)". The round number makes
    // each round write a different value.
    return QStringLiteral("Relance n° %1 envoyée (passage %2)").arg(k + 1).arg(round);
}

void cursorEdits(benchmark::State &state, Club &c)
{
    Table t(&c.session(), kMembersTable);
    t.open();
    const int field = t.fieldIndex(kEditedField);
    // Static, so the count keeps rising across runs and repetitions in the process. cursorEdits
    // and floorEdits each have their own counter, so both write the same sequence of texts.
    static int round = 0;
    for (auto _ : state) {
        ++round;
        t.first();
        for (int k = 0; k < kEdits; ++k) {
            // Each record is edited, set and posted in turn, so every one of the kEdits changes is
            // written separately.
            t.edit();
            t.setValue(field, editText(round, k));
            t.post();
            t.next();
        }
    }
}

// The same records, one autocommit UPDATE each.
void floorEdits(benchmark::State &state, Club &c)
{
    FloorStatement st(
        c.floor(),
        QStringLiteral("UPDATE \"Joueurs\" SET %1=? WHERE rowid=?").arg(data::quoted(kEditedField)));
    static int round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < kEdits; ++k) {
            st.bindText(1, editText(round, k));
            // The rowids gathered in prepare name the same records the cursor edits, here applied
            // to the floor's own copy.
            sqlite3_bind_int64(st.get(), 2, c.editedRowids[k]);
            // Outside a transaction, each UPDATE commits on its own with synchronous=FULL.
            st.step();
            sqlite3_reset(st.get());
        }
    }
}

// ---------------------------------------------------------------- registration

using CaseBody = std::function<void(benchmark::State &, Club &)>;

// Each case runs through runCase and is timed in wall-clock milliseconds, so waits for disk writes
// count as well.
void registerCase(const char *name, CaseBody body)
{
    // With --benchmark_repetitions, the ratios use the fastest repetition:
    // on a shared machine the others mostly measure the neighbours.
    benchmark::RegisterBenchmark(name, [body](benchmark::State &state) { runCase(state, body); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics(
            "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
}

// Every table of the large club into a new file, table by table through
// the store, against SQLite's online backup of the whole file; each opens
// the new file and closes it, so that both have written it all.
QString newCopyFile()
{
    // The folder lives for the whole process. The same path is reused each time, and the main
    // file, WAL, shared-memory and journal files are removed first, so each copy starts with no
    // file.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copie.db"));
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
    return file;
}

void storeCopyTables(benchmark::State &state, Club &c)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = newCopyFile();
        state.ResumeTiming();
        // target.reset() closes the new file within the timing, so closing is measured as the
        // floor's sqlite3_close_v2 is.
        auto target = Session::open(file, true);
        const qint64 copied = data::copyTables(c.session(), *target);
        target.reset();
        // The source holds kLedgerRows rows and the receipts and expenses as many again, so a copy
        // that also carries the members is expected to exceed twice kLedgerRows.
        expect(copied > 2 * kLedgerRows, "copy incomplete");
    }
}

void floorBackup(benchmark::State &state, Club &c)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = newCopyFile();
        state.ResumeTiming();
        sqlite3 *dest = nullptr;
        if (sqlite3_open_v2(file.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            fail(dest, "open");
        sqlite3_backup *b = sqlite3_backup_init(dest, "main", c.floor(), "main");
        // -1 copies every page in a single step, so anything but SQLITE_DONE means the file was
        // not fully written.
        if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE)
            fail(dest, "backup");
        sqlite3_backup_finish(b);
        sqlite3_close_v2(dest);
    }
}

void registerCases()
{
    using State = benchmark::State;
    // The empty ordering leaves the table in its natural order, matching the floor's query with no
    // ORDER BY.
    registerCase("BM_Walk/cursor", [](State &s, Club &c) { cursorWalk(s, c, [](Table &) {}); });
    registerCase("BM_Walk/floor", [](State &s, Club &c) { floorWalk(s, c, QString()); });
    registerCase("BM_OrderIndex/cursor", [](State &s, Club &c) {
        cursorWalk(s, c, [](Table &t) { t.setIndexName(QStringLiteral("ParCategorie")); });
    });
    registerCase("BM_OrderIndex/floor",
                 [](State &s, Club &c) { floorWalk(s, c, orderByIndex(c, QStringLiteral("ParCategorie"))); });
    registerCase("BM_OrderField/cursor", [](State &s, Club &c) {
        // Paired with a descending, case-insensitive ORDER BY on the floor side.
        cursorWalk(s, c, [](Table &t) { t.setOrderField(QStringLiteral("Ville"), true); });
    });
    registerCase("BM_OrderField/floor", [](State &s, Club &c) {
        floorWalk(s, c, QStringLiteral(" ORDER BY \"Ville\" COLLATE NOCASE DESC"));
    });
    registerCase("BM_Filter/cursor", cursorFilter);
    registerCase("BM_Filter/floor", floorFilter);
    registerCase("BM_Locate/cursor", cursorLocate);
    registerCase("BM_Locate/floor", floorLocate);
    registerCase("BM_Total/cursor", cursorTotal);
    registerCase("BM_Total/floor", floorTotal);
    registerCase("BM_ReceiptLookup/query", queryReceiptLookup);
    registerCase("BM_ReceiptLookup/floor", floorReceiptLookup);
    registerCase("BM_AccountSum/query", queryAccountSum);
    registerCase("BM_AccountSum/floor", floorAccountSum);
    registerCase("BM_BulkCopy/cursor", cursorBulkCopy);
    registerCase("BM_BulkCopy/floor", floorBulkCopy);
    registerCase("BM_CopyTables/cursor", storeCopyTables);
    registerCase("BM_CopyTables/floor", floorBackup);
    // Last: they change the records the other cases read.
    registerCase("BM_Edits/cursor", cursorEdits);
    registerCase("BM_Edits/floor", floorEdits);
}

} // namespace

int main(int argc, char **argv)
{
    // --generate=DIR writes the large club into DIR and stops: a data folder
    // to try the program on, or to look into.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind at position 0 is a prefix test. substr(11) skips the 11 characters of
        // "--generate=".
        if (arg.rfind("--generate=", 0) == 0) {
            try {
                bench::generateLargeClub(QString::fromStdString(arg.substr(11)));
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 1;
            }
            return 0;
        }
    }
    // Another output format is written as the library writes it (bench/ratios.sh reads the JSON one).
    bool console = true;
    // The format is checked before benchmark::Initialize, which removes the flags it recognizes
    // from argv.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console")
            console = false;
    }
    benchmark::Initialize(&argc, argv);
    // Any argument still left that neither the library nor this program recognizes ends the run
    // with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerCases();
    if (console) {
        // Each pair is named by its prefix and given its budget; the reporter prints each case's
        // ratio to its floor against that budget.
        bench::RatioReporter reporter({{"BM_Walk", 3},
                                       {"BM_OrderIndex", 3},
                                       {"BM_OrderField", 3},
                                       {"BM_Filter", 3},
                                       {"BM_Locate", 3},
                                       {"BM_Total", 3},
                                       {"BM_ReceiptLookup", 2},
                                       {"BM_AccountSum", 2},
                                       {"BM_BulkCopy", 3},
                                       {"BM_CopyTables", 2},
                                       {"BM_Edits", 3}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // Other formats use the library's default reporter, with no ratios.
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    // Returns 0 even when cases were skipped with an error.
    return 0;
}
