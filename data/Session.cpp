/*
 * Owns one SQLite connection: its opening modes, the translation of SQLite result codes into the
 * program's errors, a cache of table descriptions read from the _tables meta table, per-table
 * shared state with a version counter, modification stamps in _stamps, and nested transactions.
 * Table changes go through createTable, addKey, addFields and the index helpers. Each stores the
 * updated description back into _tables, and all but addLookupIndexes bump the table's version so
 * open cursors re-read. Transactions nest as BEGIN IMMEDIATE and then numbered savepoints, must
 * end in reverse order, and write the stamps touched inside them once, at the outermost commit.
 */
#include "data/Session.h"

#include "data/DefinitionJson.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

#include <sqlite3.h>
#include <unistd.h>

namespace corvane::data {

namespace {

const QString MetaTable = QStringLiteral("_tables");

QString nowStamp()
{
    // An ISO text with milliseconds in UTC; modifiedAt parses it back with the same format.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// money_units(amount): the amount in whole ten-thousandths, rounded as Money
// rounds it, so that sums made by SQLite follow the program's money rule.
void moneyUnits(sqlite3_context *context, int, sqlite3_value **args)
{
    // A NULL amount stays NULL, so SQLite's sum ignores it as it would the raw column.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The argument is read as a double whatever its stored type, then rounded by Money into whole
    // units.
    sqlite3_result_int64(context, Money::fromDouble(sqlite3_value_double(args[0])).units());
}

QString columnsSql(const TableDef &def)
{
    QStringList cols;
    for (const FieldDef &f : def.fields)
        cols.append(quoted(f.name) + QLatin1Char(' ') + QLatin1String(sqlType(f.type)));
    // Hidden position of each record, so that an unkeyed table keeps the
    // order in which its records were appended or inserted.
    cols.append(QStringLiteral("\"_ordre\" REAL"));
    // Columns carry only a name and a type; a table's key is enforced by the unique index from
    // createKeyIndex.
    return cols.join(QStringLiteral(", "));
}

// The data file and its folder must be writable: SQLite writes its journal
// beside the file. access() also answers for a read-only disk.
void refuseUnwritable(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // Only an existing file is checked; a file yet to be created depends on its folder alone.
    if (file.exists() && ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) != 0)
        throw readOnlyDataError(file.absoluteFilePath(), {});
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        throw readOnlyDataError({}, folder);
}

} // namespace

QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

std::unique_ptr<Session> Session::connect(const QString &path, int flags)
{
    std::unique_ptr<Session> s(new Session);
    s->path_ = path;
    s->readOnly_ = (flags & SQLITE_OPEN_READONLY) != 0;
    // A URI is passed as given; a plain path is made absolute, so the file opened does not depend
    // on the current directory.
    const QByteArray file =
        (flags & SQLITE_OPEN_URI) ? path.toUtf8() : QFileInfo(path).absoluteFilePath().toUtf8();
    // NOMUTEX opens the connection without its own mutex, so a Session must be used by one thread
    // at a time.
    const int rc = sqlite3_open_v2(file.constData(), &s->db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        s->raise(rc);
    // Extended codes let raise tell unique and primary-key violations from other constraint
    // failures; it masks with 0xff where only the primary code matters.
    sqlite3_extended_result_codes(s->db_, 1);
    // A lock held elsewhere is retried for 250 ms before SQLITE_BUSY reaches raise and becomes the
    // "already open" error.
    sqlite3_busy_timeout(s->db_, 250);
    // Registered on every connection, read-only ones included, so any statement using money_units
    // runs whatever the opening mode.
    sqlite3_create_function_v2(s->db_, "money_units", 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, moneyUnits,
                               nullptr, nullptr, nullptr);
    return s;
}

std::unique_ptr<Session> Session::open(const QString &path, bool create)
{
    if (!create && !QFileInfo::exists(path))
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Le fichier de données « %1 » est introuvable.").arg(path));
    // Said before SQLite tries: it would fail on the journal with a raw
    // "disk I/O error", after creating nothing useful.
    refuseUnwritable(path);
    std::unique_ptr<Session> s = connect(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    try {
        // Exclusive locking before WAL: no shared memory, and the lock taken
        // by the first transaction is kept until the session closes.
        s->exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        s->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        s->exec(QStringLiteral("PRAGMA synchronous=FULL"));
        // The savepoint of each post inside a long operation (an import, a
        // closing) keeps the pages it changes in a sub-journal: in memory
        // rather than in a temporary file written page by page.
        s->exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
        // An empty exclusive transaction takes the lock at once, so a file held by another
        // instance is refused on opening rather than at the first write.
        s->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        s->exec(QStringLiteral("COMMIT"));
    } catch (const StoreError &e) {
        // A file or folder the system refuses to write although its rights
        // allow it (a read-only disk, a locked-down share).
        const int primary = e.code() & 0xff;
        // Only these write-related codes become the read-only error; any other StoreError, Busy
        // included, propagates as raised.
        if (primary == SQLITE_IOERR || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN)
            throw readOnlyDataError(path, QFileInfo(path).absolutePath());
        throw;
    }
    // A file that is not a database fails here, before anything is written.
    s->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return s;
}

std::unique_ptr<Session> Session::openReadOnly(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Le fichier de données « %1 » est introuvable.").arg(path));
    // A file closed as the program closes its files has no journal beside
    // it. SQLite would still make one (and its index) to read it: it is
    // told the file will not change, and reads it as it stands, with no
    // lock and nothing created. A file with a journal is in use, or was
    // left by a run that did not end: read through that journal, in
    // SQLite's usual way.
    const bool closed = !QFileInfo::exists(path + QStringLiteral("-wal"));
    std::unique_ptr<Session> s;
    if (closed) {
        const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        // QUrl percent-encodes the path, so spaces or a '?' or '#' in it survive inside the URI.
        const QString uri = QStringLiteral("file:") + QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme)) +
                            QStringLiteral("?immutable=1");
        s = connect(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        // The plain path replaces the URI, so error messages name the file rather than the URI.
        s->path_ = path;
    } else {
        s = connect(path, SQLITE_OPEN_READONLY);
    }
    // Not a database: said now rather than at the first table read.
    s->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return s;
}

Session::~Session()
{
    // Every statement the writers and the session hold is released before the handle is closed.
    for (auto &s : shared_)
        s->writer.reset();
    reusable_.clear();
    beginStmt_.reset();
    commitStmt_.reset();
    stampStmt_.reset();
    if (db_) {
        // A transaction still open at destruction is rolled back explicitly before the close.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
}

void Session::raise(int rc, const QString &context) const
{
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives
    // 19, SQLITE_CONSTRAINT.
    const int primary = rc & 0xff;
    // The connection's own message is preferred; before a handle exists, only the code's generic
    // text is available.
    const QString detail =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw StoreError(StoreError::Kind::Busy,
                         QStringLiteral("Les données « %1 » sont déjà ouvertes par un autre exemplaire de "
                                        "Corvane.\rFermez-le, puis recommencez.")
                             .arg(path_),
                         rc);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw damagedFileError(path_, rc);
    case SQLITE_READONLY:
        // A write on a session opened read-only is the program's mistake, so it becomes a
        // ProgrammingError; on a writable session it is reported as a file that cannot be written.
        if (readOnly_)
            throw ProgrammingError(
                QStringLiteral("Écriture dans « %1 », ouvert en lecture seule").arg(path_));
        [[fallthrough]];
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        throw StoreError(
            StoreError::Kind::ReadOnly,
            QStringLiteral("Impossible d'ouvrir ou d'écrire le fichier de données « %1 ».\rVérifiez "
                           "que le dossier existe et que vous avez le droit d'y écrire.")
                .arg(path_),
            rc);
    case SQLITE_FULL:
        throw StoreError(
            StoreError::Kind::DiskFull,
            QStringLiteral("Le disque est plein : la modification n'a pas été enregistrée.\rLibérez "
                           "de la place, puis recommencez."),
            rc);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw KeyViolation(context);
        // Other constraint failures, such as NOT NULL or CHECK, become the general error below,
        // without the SQL appended.
        break;
    default:
        break;
    }
    QString msg = QStringLiteral("Erreur de la base de données (%1) : %2").arg(rc).arg(detail);
    // The SQL that failed is appended, cut to 200 characters.
    if (!context.isEmpty() && primary != SQLITE_CONSTRAINT)
        msg += QStringLiteral("\r") + context.left(200);
    throw StoreError(StoreError::Kind::General, msg, rc);
}

void Session::exec(const QString &sql)
{
    if (readOnly_) {
        // Prepared first, so that a write is refused before it runs.
        Statement(*this, sql).exec();
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    // On this writable path, sqlite3_exec runs every statement in the text, one after another.
    const int rc = sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raise(rc, sql);
}

std::shared_ptr<Statement> Session::reusable(const QString &sql)
{
    // operator[] inserts an empty slot for a new text, so the size check already counts it.
    // Example: with 64 texts cached, a 65th makes 65; the map is emptied and the call repeats,
    // keeping only the new text. Callers still holding a shared_ptr keep their statement.
    auto &slot = reusable_[sql];
    if (!slot) {
        // Kept few: the texts the program repeats are few, and one built
        // from changing conditions should not pile up.
        if (reusable_.size() > 64) {
            reusable_.clear();
            return reusable(sql);
        }
        slot = std::make_shared<Statement>(*this, sql);
    }
    return slot;
}

int Session::schemaVersion()
{
    Statement st(*this, QStringLiteral("PRAGMA user_version"));
    // No row gives 0, as does a new database whose user_version was never set.
    return st.step() ? int(st.columnInt(0)) : 0;
}

void Session::setSchemaVersion(int version)
{
    exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
}

void Session::loadDefinitions()
{
    // Loaded once and kept until a rollback clears definitionsLoaded_; storeDefinition and
    // dropTable update the map in place meanwhile.
    if (definitionsLoaded_)
        return;
    definitions_.clear();
    Statement probe(*this,
                    QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"));
    probe.bindText(1, MetaTable);
    // A database without _tables gives an empty map rather than an error.
    if (probe.step() && probe.columnInt(0) > 0) {
        Statement st(*this, QStringLiteral("SELECT name, definition FROM _tables"));
        while (st.step()) {
            const QString name = st.columnText(0);
            // Keyed in lower case so that lookups ignore case, with the stored spelling kept in
            // name; the JSON is parsed only when first asked for.
            definitions_[name.toLower()] =
                StoredDefinition{name, st.columnText(1).toUtf8(), std::nullopt, {}};
        }
    }
    definitionsLoaded_ = true;
}

bool Session::tableExists(const QString &name)
{
    loadDefinitions();
    return definitions_.count(name.toLower()) > 0;
}

const TableDef &Session::definition(const QString &name)
{
    const TableDef *def = findDefinition(name);
    if (!def)
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("La table « %1 » n'existe pas.").arg(name));
    return *def;
}

Session::StoredDefinition *Session::stored(const QString &name)
{
    loadDefinitions();
    auto it = definitions_.find(name.toLower());
    if (it == definitions_.end())
        return nullptr;
    StoredDefinition &stored = it->second;
    // Parsed once and kept on the entry; later calls reuse the parsed description.
    if (!stored.parsed)
        stored.parsed = definitionFromJson(stored.json);
    return &stored;
}

const TableDef *Session::findDefinition(const QString &name)
{
    StoredDefinition *s = stored(name);
    return s ? &*s->parsed : nullptr;
}

const QString &Session::columnList(const QString &name)
{
    StoredDefinition *s = stored(name);
    if (!s)
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("La table « %1 » n'existe pas.").arg(name));
    // Built on first request and kept; storeDefinition puts a fresh entry in place with the list
    // empty, so it is rebuilt after any change.
    if (s->columns.isEmpty()) {
        QStringList cols;
        for (const FieldDef &f : s->parsed->fields)
            cols.append(quoted(f.name));
        s->columns = cols.join(QLatin1Char(','));
    }
    return s->columns;
}

QString Session::canonicalName(const QString &name)
{
    // Gives the stored spelling: "joueurs" returns "Joueurs" when the table was created under that
    // name, and an unknown name comes back unchanged.
    return tableExists(name) ? definition(name).name : name;
}

QStringList Session::tableNames()
{
    loadDefinitions();
    QStringList out;
    for (const auto &entry : definitions_)
        out.append(entry.second.name);
    // Sorted here, whatever order the map keeps, on the stored spellings.
    out.sort(Qt::CaseInsensitive);
    return out;
}

void Session::createTable(const TableDef &source, const QString &name, Indexes indexes)
{
    TableDef def = source;
    if (!name.isEmpty())
        def.name = name;
    // A copy made under a new name always becomes its own component; otherwise a component already
    // set is kept.
    if (def.component.isEmpty() || !name.isEmpty())
        def.component = def.name;
    Transaction tx(*this);
    createMetaTables();
    // Any table of that name is dropped first, so createTable replaces both the data and the
    // description.
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(def.name)));
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(def.name), columnsSql(def)));
    // With any other choice the table is made without indexes; createIndexes adds them later.
    if (indexes == Indexes::Now)
        createIndexes(def);
    describe(def);
    tx.commit();
    // Bumped after the commit so that open cursors re-read the new, empty table.
    bumpVersion(def.name);
}

void Session::createIndexes(const TableDef &def)
{
    createKeyIndex(def);
    createLookupIndexes(def);
}

void Session::createTemporaryTable(const TableDef &source, const QString &name)
{
    TableDef def = source;
    def.name = def.component = name;
    Transaction tx(*this);
    createMetaTables();
    // Both schemas are cleared of the name, so a main table of that name is dropped too, and the
    // name then means the temporary table alone.
    exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(quoted(name)));
    exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(quoted(name)));
    exec(QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(quoted(name), columnsSql(def)));
    describe(def);
    tx.commit();
    bumpVersion(name);
}

void Session::createMetaTables()
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS _tables(name TEXT PRIMARY KEY COLLATE NOCASE, "
                        "definition TEXT NOT NULL)"));
    // Stamps apart from the definitions: a post rewrites a short row only.
    exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS _stamps(name TEXT PRIMARY KEY COLLATE NOCASE, modified TEXT)"));
}

void Session::describe(const TableDef &def)
{
    // INSERT OR REPLACE gives a recreated table a fresh stamp even when one was stored before.
    Statement stamp(*this, QStringLiteral("INSERT OR REPLACE INTO _stamps(name, modified) VALUES(?,?)"));
    stamp.bindText(1, def.name).bindText(2, nowStamp());
    stamp.exec();
    storeDefinition(def);
}

void Session::createKeyIndex(const TableDef &def)
{
    if (!def.keyed())
        return;
    // NULL and empty are the same value for the key, as blanks are.
    QStringList parts;
    for (const QString &k : def.key)
        parts.append(QStringLiteral("ifnull(%1,'')").arg(quoted(def.field(k).name)));
    exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3)")
             .arg(quoted(def.name + QStringLiteral("#cle")), quoted(def.name), parts.join(QLatin1Char(','))));
}

void Session::addKey(const TableDef &source)
{
    // Nothing happens for an unkeyed source, a missing table or a table already keyed: a stored
    // key is never replaced.
    if (!source.keyed() || !tableExists(source.name))
        return;
    TableDef stored = definition(source.name);
    if (stored.keyed())
        return;
    stored.key = source.key;
    Transaction tx(*this);
    // The unique index is made before the description claims the key, so if existing duplicates
    // make it fail, the rollback leaves the table unkeyed.
    createKeyIndex(stored);
    storeDefinition(stored);
    tx.commit();
    bumpVersion(stored.name);
}

void Session::addFields(const TableDef &source)
{
    if (!tableExists(source.name))
        return;
    TableDef stored = definition(source.name);
    Transaction tx(*this);
    bool added = false;
    for (const FieldDef &f : source.fields) {
        // Fields are matched by name; existing ones are never altered, and a new column holds NULL
        // in the rows already stored.
        if (stored.fieldIndex(f.name) >= 0)
            continue;
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(quoted(stored.name), quoted(f.name), QLatin1String(sqlType(f.type))));
        stored.fields.push_back(f);
        added = true;
    }
    // With nothing added, the Transaction is destroyed uncommitted and rolls back work that did
    // nothing, and no version is bumped.
    if (!added)
        return;
    storeDefinition(stored);
    tx.commit();
    bumpVersion(stored.name);
}

void Session::createLookupIndexes(const TableDef &def)
{
    for (const FieldDef &f : def.fields) {
        // IF NOT EXISTS lets this run again over indexes already made, as the upgrade steps do.
        if (f.lookup)
            exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                     .arg(quoted(def.name + QLatin1Char('#') + f.name), quoted(def.name), quoted(f.name)));
    }
}

void Session::storeDefinition(const TableDef &def)
{
    const QByteArray json = definitionToJson(def);
    Statement meta(*this, QStringLiteral("INSERT OR REPLACE INTO _tables(name, definition) VALUES(?,?)"));
    meta.bindText(1, def.name).bindText(2, QString::fromUtf8(json));
    meta.exec();
    // loadDefinitions first fills the rest of the map, so the map never holds this entry alone
    // while definitionsLoaded_ is still false.
    loadDefinitions();
    // The entry is replaced whole, with the parsed description already set and the column list
    // empty.
    definitions_[def.name.toLower()] = StoredDefinition{def.name, json, def, {}};
}

void Session::addLookupIndexes(const TableDef &source)
{
    // An archive read as it stands keeps the indexes it has: a lookup
    // without one reads the table, which is all the index would spare.
    if (readOnly_)
        return;
    const bool wanted =
        std::any_of(source.fields.cbegin(), source.fields.cend(), [](const FieldDef &f) { return f.lookup; });
    if (!wanted || !tableExists(source.name))
        return;
    TableDef stored = definition(source.name);
    for (const FieldDef &f : source.fields) {
        const int i = stored.fieldIndex(f.name);
        // Only fields present in both descriptions get the flag; a lookup field not yet stored is
        // skipped.
        if (f.lookup && i >= 0)
            stored.fields[i].lookup = true;
    }
    Transaction tx(*this);
    createLookupIndexes(stored);
    storeDefinition(stored);
    // Unlike addKey and addFields, this bumps no version.
    tx.commit();
}

void Session::dropTable(const QString &name)
{
    Transaction tx(*this);
    const QString stored = canonicalName(name);
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(stored)));
    // The meta rows are removed only for a table the session knows; a table missing from _tables
    // is still dropped in SQLite.
    if (tableExists(stored)) {
        Statement del(*this, QStringLiteral("DELETE FROM _tables WHERE name=?"));
        del.bindText(1, stored).exec();
        Statement delStamp(*this, QStringLiteral("DELETE FROM _stamps WHERE name=?"));
        delStamp.bindText(1, stored).exec();
        definitions_.erase(stored.toLower());
    }
    tx.commit();
    bumpVersion(stored);
}

void Session::emptyTable(const QString &name)
{
    const QString stored = definition(name).name;
    Transaction tx(*this);
    exec(QStringLiteral("DELETE FROM %1").arg(quoted(stored)));
    // Inside an enclosing transaction this only records the name, and the stamp is written at its
    // outer commit.
    touch(stored);
    tx.commit();
    bumpVersion(stored);
}

QDateTime Session::modifiedAt(const QString &name)
{
    Statement st(*this, QStringLiteral("SELECT modified FROM _stamps WHERE name=?"));
    st.bindText(1, name);
    // A missing row or a NULL stamp gives an invalid QDateTime.
    if (!st.step() || st.isNull(0))
        return {};
    const QDateTime dt =
        QDateTime::fromString(st.columnText(0), Qt::ISODateWithMs); // stored in UTC, "Z" included
    return dt.toLocalTime();
}

void Session::touch(const QString &name)
{
    // Deferred while a transaction is open, so a table written many times in one import gets one
    // stamp update at commit.
    if (depth_ > 0) {
        touched_.insert(name);
        return;
    }
    Statement st(*this, QStringLiteral("UPDATE _stamps SET modified=? WHERE name=?"));
    st.bindText(1, nowStamp()).bindText(2, name).exec();
}

std::shared_ptr<TableShared> Session::shared(const QString &name)
{
    // Made on first request and kept for the session's life; bumpVersion touches only tables that
    // already have one.
    auto &slot = shared_[name.toLower()];
    if (!slot)
        slot = std::make_shared<TableShared>();
    return slot;
}

qint64 Session::changeCount() const
{
    // Counts the rows changed by inserts, updates and deletes on this connection since it opened,
    // so two readings can be compared.
    return sqlite3_total_changes64(db_);
}

void Session::bumpVersion(const QString &name)
{
    auto it = shared_.find(name.toLower());
    if (it != shared_.end())
        ++it.value()->version;
}

Statement &Session::cached(std::unique_ptr<Statement> &slot, const char *sql)
{
    if (!slot)
        slot = std::make_unique<Statement>(*this, QString::fromLatin1(sql));
    return *slot;
}

void Session::begin()
{
    if (readOnly_)
        throw ProgrammingError(QStringLiteral("Transaction sur « %1 », ouvert en lecture seule").arg(path_));
    // The outermost level takes the write lock at once; each inner level is a savepoint named
    // after the depth before it: sp1, sp2 and so on.
    if (depth_ == 0)
        cached(beginStmt_, "BEGIN IMMEDIATE").exec();
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Session::commitLevel(int level)
{
    // Only the innermost open level may commit. Example: at depth 3, committing level 3 releases
    // sp2 and leaves depth 2.
    if (level != depth_)
        throw std::logic_error("Session: transactions must end in reverse order");
    if (level > 1) {
        exec(QStringLiteral("RELEASE sp%1").arg(level - 1));
        --depth_;
        return;
    }
    try {
        // The deferred stamps are written inside the outer transaction, all with the same time, so
        // they commit or fail with the data.
        if (!touched_.isEmpty()) {
            Statement &st = cached(stampStmt_, "UPDATE _stamps SET modified=? WHERE name=?");
            const QString stamp = nowStamp();
            for (const QString &name : std::as_const(touched_)) {
                st.bindText(1, stamp).bindText(2, name);
                st.exec();
            }
        }
        cached(commitStmt_, "COMMIT").exec();
    } catch (...) {
        // A failed stamp or commit rolls everything back and rethrows; the Transaction already has
        // done_ set and does nothing more.
        rollbackLevel(1);
        throw;
    }
    touched_.clear();
    depth_ = 0;
}

void Session::rollbackLevel(int level)
{
    // Level 1, or a level already undone by an outer rollback, rolls back everything. Example: at
    // depth 3, rolling back level 2 returns to sp1, releases it and leaves depth 1.
    if (level == 1 || level > depth_) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        depth_ = 0;
    } else {
        const QByteArray sp = QStringLiteral("sp%1").arg(level - 1).toUtf8();
        sqlite3_exec(db_, ("ROLLBACK TO " + sp).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, ("RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
        depth_ = level - 1;
    }
    // Cursors re-read what the rollback restored; definitions too, since a
    // table may have been created or dropped inside the transaction.
    for (auto &s : shared_)
        ++s->version;
    if (depth_ == 0)
        touched_.clear();
    definitionsLoaded_ = false;
}

Session::Transaction::Transaction(Session &session)
    : session_(session)
{
    session_.begin();
    // The level is the depth just after begin: 1 for the outermost transaction, 2 for the first
    // nested one.
    level_ = session_.depth_;
}

Session::Transaction::~Transaction()
{
    // A Transaction left uncommitted, as when an exception unwinds, rolls back its own level.
    if (!done_)
        session_.rollbackLevel(level_);
}

void Session::Transaction::commit()
{
    // done_ is set first, so a commit that throws is not rolled back a second time by the
    // destructor.
    done_ = true;
    session_.commitLevel(level_);
}

} // namespace corvane::data
