#pragma once

#include "letters/Placeholders.h"

#include <QDate>
#include <QString>

#include <functional>

namespace corvane::data {
class ModuleData;
struct Parametres;
} // namespace corvane::data

namespace corvane::letters {

// The ten themes of letters and templates, in the order of the lists' tabs.
const QStringList &themes();

// How the writing of a letter speaks to the officer: the window gives its
// message boxes and the desktop's opening of a document.
struct Officer {
    std::function<bool(const QString &question)> confirm;
    std::function<void(const QString &text)> warning;
    std::function<void(const QString &text)> error;
    std::function<bool(const QString &path)> open;
};

enum class Written {
    Stopped,   // a message said why; nothing was written
    NotOpened, // the document exists (written now, or before) but no program took it
    Opened,    // the document was written (or found) and handed to its program
};

// "Ecrire" on an existing letter (the current `Courriers` record): opens its
// document, or says that it is missing.
Written openLetter(const QString &path, const Officer &officer);

// "Ecrire" on a new letter (the current `Courriers` record, saved with its
// file name completed): refuses an existing document; offers to add a
// recipient missing from the address book (No keeps the letter record and
// writes nothing); writes the document from the letter's template (the blank
// template when none, made when missing) replacing the placeholders when
// `replace` says so, then opens it.
Written writeNewLetter(data::ModuleData &md, const data::Parametres &p, bool replace, const QDate &today,
                       const QString &templatesFolder, const Officer &officer);

// The placeholders' values for the current letter.
Placeholders letterValues(data::ModuleData &md, const data::Parametres &p, const QDate &today);

} // namespace corvane::letters
