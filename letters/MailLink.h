#pragma once

#include <QString>
#include <QStringList>

namespace corvane::letters {

// The recipients of a message: the addresses joined by the separator
// (";" or ","), none after the last.
QString recipientsText(const QStringList &addresses, const QString &separator);

// The "mailto:" link handed to the mail program: the recipients, the subject
// and the body (the attached files' paths on lines of their own at its end)
// percent-encoded in UTF-8, so that "&", "#", "?" and accents arrive as typed.
QString mailLink(const QString &recipients, const QString &subject, const QString &body,
                 const QStringList &attachments = {});

} // namespace corvane::letters
