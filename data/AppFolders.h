#pragma once

#include <QDir>
#include <QString>

#include <stdexcept>

namespace corvane::data {

inline const QString VersionText = QStringLiteral("Corvane 3.07");

// The data folder and the working folders inside it. The data folder plays
// both roles of the application directory and of the data directory.
class AppFolders {
public:
    // An empty folder unsets it (QDir would make it the current folder).
    void setRoot(const QString &dir) { root_ = dir.isEmpty() ? QString() : QDir(dir).absolutePath(); }
    QString root() const { return root_; }
    // A working folder inside the data folder. Without a data folder there is
    // none: a file is never written relative to the current folder (a test
    // run would leave it in the source tree), so asking is a programming error.
    QString path(const QString &sub) const
    {
        if (root_.isEmpty())
            throw std::logic_error("no data folder is set for the working folder " + sub.toStdString());
        return QDir(root_).filePath(sub);
    }

    QString sauvegarde() const { return path(QStringLiteral("Sauvegarde")); }
    QString exports() const { return path(QStringLiteral("Exports")); }
    QString imports() const { return path(QStringLiteral("Imports")); }
    QString photos() const { return path(QStringLiteral("Photos")); }
    QString photosMateriels() const { return path(QStringLiteral("Photos des matériels")); }
    QString profils() const { return path(QStringLiteral("Profils")); }
    QString courriers() const { return path(QStringLiteral("Courriers")); }
    QString modeles() const { return path(QStringLiteral("Modeles")); }
    QString convocations() const { return path(QStringLiteral("Convocations")); }
    QString fichiersExcel() const { return path(QStringLiteral("Fichiers Excel")); }

    // The ten working folders, in the order the program creates them.
    QStringList workingFolders() const
    {
        return {sauvegarde(), exports(),   imports(), photos(),       photosMateriels(),
                profils(),    courriers(), modeles(), convocations(), fichiersExcel()};
    }

private:
    QString root_;
};

// The folders of the running program.
inline AppFolders &appFolders()
{
    static AppFolders folders;
    return folders;
}

} // namespace corvane::data
