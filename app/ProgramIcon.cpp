#include "app/ProgramIcon.h"

namespace corvane::app {

const QList<int> &programIconSizes()
{
    static const QList<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QIcon programIcon()
{
    // One picture per size, each rendered at that size from the drawing:
    // sharper than the large one scaled down.
    QIcon icon;
    for (int size : programIconSizes())
        icon.addFile(QStringLiteral(":/icones/corvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace corvane::app
