#pragma once

#include "data/TableDef.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace corvane::data {

class Statement;
class Table;
class RecordWriter;

// Shared by every cursor over one table. A record written through the
// table's writer is passed to each open cursor; anything else that changes
// the table (a bulk copy, emptying it, a rolled-back transaction) raises
// its version, and the cursors read it again.
struct ReadAhead;

struct TableShared {
    quint64 version = 1;
    std::vector<Table *> cursors; // open over the table
    std::shared_ptr<RecordWriter> writer;
    // The records read ahead of the table's first opening (Table::readAhead);
    // taken by that opening, if nothing was written to the data file since.
    std::shared_ptr<ReadAhead> readAhead;
};

// The one connection to the data file. It holds the file exclusively, so a
// second running copy of the program gets a clear error instead of sharing it.
class Session {
public:
    // Opens (and creates when `create` is set) the data file. Throws
    // StoreError with a French message when the file is damaged, locked by
    // another copy, or cannot be written.
    static std::unique_ptr<Session> open(const QString &path, bool create = false);
    // Opens an existing data file (an archive, a backup to check) for reading
    // only: no journal change, no lock held between reads, nothing written,
    // so the file keeps its bytes. Any statement that would write through it
    // is a ProgrammingError.
    static std::unique_ptr<Session> openReadOnly(const QString &path);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString path() const { return path_; }
    bool isReadOnly() const { return readOnly_; }
    sqlite3 *handle() const { return db_; }

    void exec(const QString &sql);
    // A statement prepared once for its text and kept for the session's
    // life, for the reads the program repeats; the user resets it when done
    // (ResetAfterUse) and never holds it across another use of the same text.
    std::shared_ptr<Statement> reusable(const QString &sql);
    [[noreturn]] void raise(int rc, const QString &context = {}) const;

    // Schema version (PRAGMA user_version).
    int schemaVersion();
    void setSchemaVersion(int version);

    // Table definitions, kept in the data file beside the tables so that
    // scratch tables and archives describe themselves.
    bool tableExists(const QString &name);
    const TableDef &definition(const QString &name);     // throws when the table is unknown
    const TableDef *findDefinition(const QString &name); // nullptr when unknown
    // The table's fields as a list of quoted column names, in stored order.
    const QString &columnList(const QString &name); // throws when the table is unknown
    QStringList tableNames();
    // Creates the table from `def` under `name` (def.name when empty); an
    // existing table of that name is replaced. A table filled at once right
    // after gets its indexes afterwards (Indexes::Later, then createIndexes):
    // built from the rows in one sort rather than grown row by row.
    enum class Indexes { Now, Later };
    void createTable(const TableDef &def, const QString &name = {}, Indexes indexes = Indexes::Now);
    void createIndexes(const TableDef &def); // the key's and the lookups', as stored
    // A table of this connection only, with the fields of `def`: its records
    // are never written to the data file and go when the session closes (or
    // with dropTable); no key index, as its records may repeat one another.
    void createTemporaryTable(const TableDef &def, const QString &name);
    // Gives an existing table the lookup indexes that `def`, its description
    // in the program, asks for (data written by an older program); nothing
    // on a read-only session.
    void addLookupIndexes(const TableDef &def);
    // Gives an existing table the key that `def` names when its stored
    // description has none (data written before the table had a key).
    // Throws KeyViolation when records share a key: the caller separates them first.
    void addKey(const TableDef &def);
    // Gives an existing table the fields of `def` it lacks, after its own,
    // empty in every record (data written by an older program).
    void addFields(const TableDef &def);
    void dropTable(const QString &name);
    void emptyTable(const QString &name);

    // Modification stamps, the program's "file dates".
    QDateTime modifiedAt(const QString &name);
    void touch(const QString &name);

    std::shared_ptr<TableShared> shared(const QString &name);
    void bumpVersion(const QString &name);

    bool inTransaction() const { return depth_ > 0; }
    // Records inserted, changed or deleted through this session so far.
    qint64 changeCount() const;

    // Unit of work: commits only through commit(); the destructor rolls
    // back, so an exception leaves the data as they were. Nested guards use
    // savepoints.
    class Transaction {
    public:
        explicit Transaction(Session &session);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        Session &session_;
        int level_;
        bool done_ = false;
    };

private:
    Session() = default;
    static std::unique_ptr<Session> connect(const QString &path, int flags);
    void begin();
    void commitLevel(int level);
    void rollbackLevel(int level);
    QString canonicalName(const QString &name);
    void loadDefinitions();
    void createLookupIndexes(const TableDef &def);
    void createKeyIndex(const TableDef &def);
    void createMetaTables();
    void describe(const TableDef &def); // its definition and stamp
    void storeDefinition(const TableDef &def);

    // Statements of every post, prepared once.
    Statement &cached(std::unique_ptr<Statement> &slot, const char *sql);
    std::unique_ptr<Statement> beginStmt_;
    std::unique_ptr<Statement> commitStmt_;
    std::unique_ptr<Statement> stampStmt_;
    QHash<QString, std::shared_ptr<Statement>> reusable_;

    sqlite3 *db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    int depth_ = 0;
    QSet<QString> touched_;
    // Definitions by lower-case name, kept as stored and read on first use:
    // a start needs a handful of the tables, not all of them.
    struct StoredDefinition {
        QString name;
        QByteArray json;
        std::optional<TableDef> parsed;
        QString columns; // made on first use
    };
    StoredDefinition *stored(const QString &name);
    std::map<QString, StoredDefinition> definitions_;
    bool definitionsLoaded_ = false;
    QHash<QString, std::shared_ptr<TableShared>> shared_;
};

QString quoted(const QString &identifier); // "name" with inner quotes doubled

} // namespace corvane::data
