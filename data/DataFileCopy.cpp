#include "data/DataFileCopy.h"

#include "data/DatabaseCopy.h"
#include "data/Session.h"
#include "data/StoreError.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace corvane::data {

namespace {

void removeWithJournal(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// On the disk before it takes its place: a power cut after the renaming
// must not find a name over missing pages.
void syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw StoreError(
            StoreError::Kind::General,
            QStringLiteral("La copie des données vers « %1 » n'a pas pu être écrite sur le disque.")
                .arg(path));
}

} // namespace

void compactDataFile(Session &session)
{
    if (session.inTransaction())
        throw ProgrammingError(
            QStringLiteral("Compactage de « %1 » au milieu d'une transaction").arg(session.path()));
    session.exec(QStringLiteral("VACUUM"));
}

void copyDataFileWithout(Session &source, const QString &target, const QStringList &leftOut,
                         const std::function<void(Session &)> &finish,
                         const std::function<void(int, int)> &progress)
{
    // A name of its own, so that a copy stopped half-way is never taken for
    // the finished one.
    const QString partial = QFileInfo(target).absoluteFilePath() + QStringLiteral(".partielle");
    removeWithJournal(partial);
    try {
        copyDataFile(source, partial, progress);
        {
            std::unique_ptr<Session> copy = Session::open(partial);
            // Nothing needs to survive a crash before the copy is whole: it
            // is not in its place until then. No journal written, no wait for
            // the disk at each commit; one wait, for the whole file, at the end.
            copy->exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
            copy->exec(QStringLiteral("PRAGMA synchronous=OFF"));
            Session::Transaction tx(*copy);
            for (const QString &name : copy->tableNames())
                if (leftOut.contains(name, Qt::CaseInsensitive))
                    copy->dropTable(name);
            if (finish)
                finish(*copy);
            tx.commit();
            // One plain file: the copy is read back with no journal to carry.
            copy->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        syncToDisk(partial);
        if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
            throw StoreError(
                StoreError::Kind::General,
                QStringLiteral("La copie des données vers « %1 » a échoué : le fichier n'a pas pu être mis à "
                               "sa place.")
                    .arg(target));
    } catch (...) {
        removeWithJournal(partial);
        throw;
    }
}

} // namespace corvane::data
