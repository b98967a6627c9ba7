#pragma once

#include <QIcon>
#include <QList>

namespace corvane::app {

// The sizes the program's icon is drawn at, as installed in the desktop's
// icon theme.
const QList<int> &programIconSizes();

// The program's icon, the same pictures as the desktop entry's.
QIcon programIcon();

} // namespace corvane::app
