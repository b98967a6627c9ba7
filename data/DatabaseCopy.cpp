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

qint64 copyTables(Session &from, Session &to, const QStringList &leftOut,
                  const std::function<void(const TableCopyStep &)> &progress)
{
    QStringList names;
    for (const QString &name : from.tableNames())
        if (!leftOut.contains(name, Qt::CaseInsensitive))
            names.append(name);
    qint64 copied = 0;
    Session::Transaction tx(to);
    for (int i = 0; i < names.size(); ++i) {
        const TableDef def = from.definition(names.at(i));
        const QString table = quoted(def.name);
        const QString columns = from.columnList(def.name) + QStringLiteral(",\"_ordre\"");
        Statement count(from, QStringLiteral("SELECT count(*) FROM %1").arg(table));
        const qint64 records = count.step() ? count.columnInt(0) : 0;
        if (progress)
            progress(TableCopyStep{def.name, i, int(names.size()), records});

        to.createTable(def);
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

        Statement stamp(from, QStringLiteral("SELECT modified FROM _stamps WHERE name=?"));
        stamp.bindText(1, def.name);
        if (stamp.step()) {
            Statement keep(to, QStringLiteral("UPDATE _stamps SET modified=? WHERE name=?"));
            keep.bind(1, stamp.column(0)).bindText(2, def.name).exec();
        }
    }
    tx.commit();
    return copied;
}

} // namespace corvane::data
