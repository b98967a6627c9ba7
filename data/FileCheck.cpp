#include "data/FileCheck.h"

#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace corvane::data {

namespace {

// Beside the data file; hidden, as the officer has nothing to do with it.
QString stampPath(const QString &path)
{
    const QFileInfo f(path);
    return f.absoluteDir().filePath(QLatin1Char('.') + f.fileName() + QStringLiteral(".controle"));
}

// Size, modification time and identity: any write, a copy or a restore
// changes one of them.
QByteArray stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) +
           '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
           QByteArray::number(quint64(st.st_ino)) + ' ' + QByteArray::number(quint64(st.st_dev));
}

QByteArray rememberedStamp(const QString &path)
{
    QFile f(stampPath(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().trimmed();
}

qint64 journalSize(const QString &path)
{
    const QFileInfo wal(path + QStringLiteral("-wal"));
    return wal.exists() ? wal.size() : -1;
}

} // namespace

bool knownSound(const QString &path)
{
    const QByteArray now = stampOf(path);
    return !now.isEmpty() && journalSize(path) < 0 && rememberedStamp(path) == now;
}

void checkDataFile(Session &session)
{
    try {
        Statement check(session, QStringLiteral("PRAGMA quick_check(1)"));
        if (check.step() && check.columnText(0) == QLatin1String("ok"))
            return;
    } catch (const StoreError &e) {
        if (e.kind() != StoreError::Kind::Damaged)
            throw;
    }
    throw damagedFileError(session.path());
}

void rememberSound(const QString &path)
{
    // Not being able to remember only costs a check at the next start.
    QSaveFile f(stampPath(path));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(stampOf(path) + '\n');
        f.commit();
    }
}

void closeChecked(std::unique_ptr<Session> session)
{
    if (!session)
        return;
    const QString path = session->path();
    // While the session is open its journal holds what it wrote; a file
    // still the one remembered with an empty journal has not changed.
    const bool changed = journalSize(path) > 0 || rememberedStamp(path) != stampOf(path);
    bool sound = true;
    if (changed) {
        try {
            checkDataFile(*session);
        } catch (const StoreError &) {
            sound = false;
        }
    }
    session.reset();
    if (sound && changed)
        rememberSound(path);
    else if (!sound)
        QFile::remove(stampPath(path));
}

} // namespace corvane::data
