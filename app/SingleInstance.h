#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace corvane::app {

// One running copy per user. A second start tells the first which data
// folder it asked for and learns which one the first has open: the first
// comes to the front (and, for another folder, says which folder it has
// open); the second ends.
//
//   app::SingleInstance instance(QStringLiteral("Corvane 3"), folder);
//   if (instance.otherIsRunning())
//       return instance.other() == app::SingleInstance::Other::SameFolder ? 0 : 1;
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Other { None, SameFolder, OtherFolder };

    // `key` names the program; `folder` is the data folder this copy opens.
    SingleInstance(const QString &key, const QString &folder, QObject *parent = nullptr);

    Other other() const { return other_; }
    bool otherIsRunning() const { return other_ != Other::None; }
    // The data folder of the copy already running; empty when it did not say.
    QString otherFolder() const { return otherFolder_; }

    // "Corvane est déjà ouvert sur le dossier « folder »."
    static QString alreadyOpenText(const QString &folder);

signals:
    // A second start of the same user; `otherFolder` when it asked for
    // another data folder than this copy's.
    void activationRequested(bool otherFolder);

private:
    void answer(QLocalSocket *socket);

    QString folder_;
    QLocalServer *server_ = nullptr;
    Other other_ = Other::None;
    QString otherFolder_;
};

} // namespace corvane::app
