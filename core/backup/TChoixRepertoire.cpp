#include "core/backup/TChoixRepertoire.h"

#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::core {

QString TChoixRepertoire::choisir(const QString &caption, const QString &start, QWidget *parent)
{
    // A folder since removed (a drive taken out): the dialog opens on the
    // nearest one that still exists.
    QString from = start;
    while (!from.isEmpty() && !QFileInfo(from).isDir() && QDir(from).cdUp())
        from = QFileInfo(from).absolutePath();
    const QString chosen = ui::Dialogs::directory(
        caption.isEmpty() ? QStringLiteral("Choisir un répertoire") : caption, from, parent);
    return chosen.isEmpty() ? QString() : QDir::cleanPath(chosen);
}

} // namespace corvane::core
