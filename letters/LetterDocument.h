#pragma once

#include "letters/Placeholders.h"

#include <QString>

namespace corvane::letters {

// The blank template of a letter: the club's letterhead in the page header,
// its identity in the footer, the recipient, the place and date, the subject
// and the officer's signature, all as placeholders.
inline const QString BlankTemplateName = QStringLiteral("CourrierVierge.odt");
// A letter named without extension is an OpenDocument text.
inline const QString LetterExtension = QStringLiteral(".odt");

// Writes the blank template at `path`; false with the reason in `error`.
bool writeBlankTemplate(const QString &path, QString *error = nullptr);

// What became of a letter written from a template.
struct FillResult {
    enum class Outcome {
        Filled,      // the placeholders were replaced
        Copied,      // copied as it is, on purpose (no replacement asked)
        OtherFormat, // copied as it is: the template is no OpenDocument text
        NotReplaced, // copied as it is: the replacement failed (`reason` says why)
        Failed,      // nothing written (`reason` says why)
    };
    Outcome outcome = Outcome::Failed;
    QString reason;
    int replaced = 0; // placeholders replaced
};

// Writes the letter `target` from the template: an OpenDocument text has its
// placeholders replaced in the text, the page headers and footers when
// `replace` says so; any other document is copied as it is.
FillResult writeLetter(const QString &templatePath, const QString &target, const Placeholders &values,
                       bool replace);

// The letter's file from what the officer typed: a name without folder goes
// into the letters folder, a file name without extension gets ".odt".
QString completeFileName(const QString &typed, const QString &lettersFolder);

} // namespace corvane::letters
