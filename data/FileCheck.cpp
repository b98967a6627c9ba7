#include "data/FileCheck.h"

#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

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

void rememberSound(const QString &path)
{
    // Not being able to remember only costs a check at the next start.
    QSaveFile f(stampPath(path));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(stampOf(path) + '\n');
        f.commit();
    }
}

// The sessions of this process that found their file sound when they opened
// it (checked, known, or just created).
QSet<const Session *> &foundSound()
{
    static QSet<const Session *> sessions;
    return sessions;
}

} // namespace

void setFoundSound(const Session &session)
{
    foundSound().insert(&session);
}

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

std::unique_ptr<Session> openChecked(const QString &path)
{
    // Asked before opening: the open session keeps a journal beside the
    // file, which would look like the trace of a run that did not end.
    const bool known = knownSound(path);
    std::unique_ptr<Session> s = Session::open(path, false);
    if (!known) {
        checkDataFile(*s);
        rememberSound(path);
    }
    setFoundSound(*s);
    return s;
}

void closeAndRemember(std::unique_ptr<Session> session)
{
    if (!session)
        return;
    const QString path = session->path();
    const bool sound = foundSound().remove(session.get());
    session.reset();
    if (!sound)
        QFile::remove(stampPath(path));
    else if (rememberedStamp(path) != stampOf(path))
        rememberSound(path);
}

} // namespace corvane::data
