#pragma once

#include <QString>

class QWidget;

namespace corvane::core {

// "Choisir un répertoire": the desktop's folder dialog, under the caption
// the caller gives it, opened on `start`. The chosen folder, empty when the
// officer cancelled.
class TChoixRepertoire {
public:
    static QString choisir(const QString &caption, const QString &start, QWidget *parent = nullptr);
};

} // namespace corvane::core
