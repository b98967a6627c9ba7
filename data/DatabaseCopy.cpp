#include "data/DatabaseCopy.h"

#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <sqlite3.h>

namespace corvane::data {

namespace {

// The target's own connection, closed however the copy ends.
struct Connection {
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

void removeWithJournal(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

StoreError copyFailed(const QString &target, const QString &why)
{
    return StoreError(StoreError::Kind::General,
                      QStringLiteral("La copie des données vers « %1 » a échoué : %2").arg(target, why));
}

} // namespace

void copyDataFile(Session &source, const QString &target, const std::function<void(int, int)> &progress)
{
    if (source.inTransaction())
        throw ProgrammingError(
            QStringLiteral("Copie de « %1 » au milieu d'une transaction").arg(source.path()));
    const QString partial = QFileInfo(target).absoluteFilePath() + QStringLiteral(".copie");
    removeWithJournal(partial);
    try {
        Connection dest;
        const QByteArray name = QFile::encodeName(partial);
        if (sqlite3_open_v2(name.constData(), &dest.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw readOnlyDataError({}, QFileInfo(target).absolutePath());
        sqlite3_backup *backup = sqlite3_backup_init(dest.db, "main", source.handle(), "main");
        if (!backup)
            throw copyFailed(target, QString::fromUtf8(sqlite3_errmsg(dest.db)));
        int rc = SQLITE_OK;
        try {
            // By slices, so that the caller can tell the progress.
            do {
                rc = sqlite3_backup_step(backup, 1024);
                if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
                    const int total = sqlite3_backup_pagecount(backup);
                    progress(total - sqlite3_backup_remaining(backup), total);
                }
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        } catch (...) {
            sqlite3_backup_finish(backup);
            throw;
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            if ((rc & 0xff) == SQLITE_FULL)
                source.raise(rc);
            throw copyFailed(target, QString::fromUtf8(sqlite3_errstr(rc)));
        }
    } catch (...) {
        removeWithJournal(partial);
        throw;
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        removeWithJournal(partial);
        throw copyFailed(target, QStringLiteral("le fichier n'a pas pu être mis à sa place."));
    }
}

namespace {

// The target takes the copy as a plain file would, once: a rollback journal
// (a new table's pages need none) instead of the write-ahead log, which
// would write every page twice, and without waiting for the disk at each
// step. The copy stays one transaction, which a stopped process leaves
// undone all the same. Once it is committed the target gets its own
// settings back, and switching back to its log waits for the disk.
class UnsyncedCopy {
public:
    explicit UnsyncedCopy(Session &to)
        : to_(to)
        , active_(!to.inTransaction())
    {
        if (!active_)
            return;
        {
            // Read and finished before the journal can change.
            Statement mode(to_, QStringLiteral("PRAGMA journal_mode"));
            journal_ = mode.step() ? mode.columnText(0) : QStringLiteral("delete");
            Statement sync(to_, QStringLiteral("PRAGMA synchronous"));
            synchronous_ = sync.step() ? sync.columnInt(0) : 2;
        }
        to_.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        to_.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    }
    ~UnsyncedCopy()
    {
        if (!active_)
            return;
        for (const QString &sql : restore())
            sqlite3_exec(to_.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    void committed()
    {
        if (!active_)
            return;
        active_ = false;
        for (const QString &sql : restore())
            to_.exec(sql);
    }
    UnsyncedCopy(const UnsyncedCopy &) = delete;
    UnsyncedCopy &operator=(const UnsyncedCopy &) = delete;

private:
    QStringList restore() const
    {
        return {QStringLiteral("PRAGMA synchronous=%1").arg(synchronous_),
                QStringLiteral("PRAGMA journal_mode=%1").arg(journal_)};
    }
    Session &to_;
    bool active_;
    QString journal_;
    qint64 synchronous_ = 2;
};

} // namespace

qint64 copyTables(Session &from, Session &to, const QStringList &leftOut,
                  const std::function<void(const TableCopyStep &)> &progress)
{
    QStringList names;
    for (const QString &name : from.tableNames())
        if (!leftOut.contains(name, Qt::CaseInsensitive))
            names.append(name);
    qint64 copied = 0;
    UnsyncedCopy unsynced(to);
    Session::Transaction tx(to);
    Statement readStamp(from, QStringLiteral("SELECT modified FROM _stamps WHERE name=?"));
    for (int i = 0; i < names.size(); ++i) {
        const TableDef def = from.definition(names.at(i));
        const QString table = quoted(def.name);
        const QString columns = from.columnList(def.name) + QStringLiteral(",\"_ordre\"");
        Statement count(from, QStringLiteral("SELECT count(*) FROM %1").arg(table));
        const qint64 records = count.step() ? count.columnInt(0) : 0;
        if (progress)
            progress(TableCopyStep{def.name, i, int(names.size()), records});

        // The indexes are built once the rows are in: one sort instead of
        // a tree grown row by row.
        to.createTable(def, {}, Session::Indexes::Later);
        // Values pass as SQLite holds them: no conversion, nothing cut.
        Statement read(from, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table));
        QStringList marks;
        for (int c = 0; c < read.columnCount(); ++c)
            marks.append(QStringLiteral("?"));
        Statement write(to, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                .arg(table, columns, marks.join(QLatin1Char(','))));
        sqlite3_stmt *in = read.handle();
        sqlite3_stmt *out = write.handle();
        const int n = read.columnCount();
        while (read.step()) {
            for (int c = 0; c < n; ++c)
                sqlite3_bind_value(out, c + 1, sqlite3_column_value(in, c));
            write.exec();
            ++copied;
        }
        to.createIndexes(to.definition(def.name));

        ResetAfterUse reset(readStamp);
        readStamp.bindText(1, def.name);
        if (readStamp.step()) {
            Statement &keep = *to.reusable(QStringLiteral("UPDATE _stamps SET modified=? WHERE name=?"));
            ResetAfterUse resetKeep(keep);
            keep.bind(1, readStamp.column(0)).bindText(2, def.name).exec();
        }
    }
    tx.commit();
    unsynced.committed();
    return copied;
}

} // namespace corvane::data
