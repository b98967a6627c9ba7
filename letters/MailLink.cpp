/*
 * Builds the recipients text and the mailto link passed to the mail program, with each piece
 * percent-encoded so that separators, "&" and line breaks arrive intact.
 */
#include "letters/MailLink.h"

#include <QUrl>

namespace corvane::letters {

QString recipientsText(const QStringList &addresses, const QString &separator)
{
    return addresses.join(separator);
}

QString mailLink(const QString &recipients, const QString &subject, const QString &body,
                 const QStringList &attachments)
{
    // Each address is encoded, the separators between them kept as they are.
    QStringList to;
    for (const QString &part : recipients.split(QLatin1Char(';'))) {
        QStringList inner;
        for (const QString &a : part.split(QLatin1Char(',')))
            inner << QString::fromLatin1(QUrl::toPercentEncoding(a.trimmed(), "@"));
        to << inner.join(QLatin1Char(','));
    }
    QString text = body;
    for (const QString &a : attachments)
        text += QLatin1Char('\n') + a;
    // Mail messages break their lines with CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The subject and the body are encoded in full, so an "&" or "?" inside them cannot end their
    // parameter.
    return QStringLiteral("mailto:") + to.join(QLatin1Char(';')) + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject)) + QStringLiteral("&body=") +
           QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace corvane::letters
