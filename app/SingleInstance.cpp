#include "app/SingleInstance.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace corvane::app {

namespace {

constexpr int ConnectMs = 500;
constexpr int AnswerMs = 3000;

// The guard's name lives outside the file system, in a space every user of
// the machine shares: the user's number keeps each user's copies apart.
QString serverName(const QString &key)
{
    return key + QLatin1Char('-') + QString::number(::getuid());
}

// Another user could take our name first: a peer is only believed when it
// runs as this user.
bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred cred{};
    socklen_t length = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 &&
           cred.uid == ::getuid();
}

QString comparable(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

QByteArray line(const QString &text)
{
    return text.toUtf8() + '\n';
}

QString readLine(QLocalSocket &socket)
{
    return QString::fromUtf8(socket.readLine()).chopped(1);
}

} // namespace

QString SingleInstance::alreadyOpenText(const QString &folder)
{
    return QStringLiteral("Corvane est déjà ouvert sur le dossier « %1 ».")
        .arg(QDir::toNativeSeparators(folder));
}

SingleInstance::SingleInstance(const QString &key, const QString &folder, QObject *parent)
    : QObject(parent)
    , folder_(folder)
{
    const QString name = serverName(key);
    {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(name);
        if (socket.waitForConnected(ConnectMs) && peerIsThisUser(socket)) {
            socket.write(line(folder_));
            socket.flush();
            // Events go on while the answer comes: the running copy may be
            // this very process (the tests), and nothing else is shown yet.
            QEventLoop wait;
            QTimer::singleShot(AnswerMs, &wait, &QEventLoop::quit);
            connect(&socket, &QLocalSocket::readyRead, &wait, [&] {
                if (socket.canReadLine())
                    wait.quit();
            });
            connect(&socket, &QLocalSocket::disconnected, &wait, &QEventLoop::quit);
            if (!socket.canReadLine())
                wait.exec();
            if (socket.canReadLine())
                otherFolder_ = readLine(socket);
            other_ = !otherFolder_.isEmpty() && comparable(otherFolder_) == comparable(folder_)
                         ? Other::SameFolder
                         : Other::OtherFolder;
            return;
        }
    }
    // A name outside the file system: it goes with the process, so a copy
    // that was killed leaves nothing behind, and nothing is written to open it.
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!server_->listen(name))
        return; // without the guard the program still works
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (!peerIsThisUser(*s)) {
                s->abort();
                continue;
            }
            connect(s, &QLocalSocket::readyRead, this, [this, s] { answer(s); });
            answer(s);
        }
    });
}

void SingleInstance::answer(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QString asked = readLine(*socket);
    socket->write(line(folder_));
    socket->flush();
    emit activationRequested(comparable(asked) != comparable(folder_));
}

} // namespace corvane::app
