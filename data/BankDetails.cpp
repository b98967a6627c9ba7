/*
 * Checks IBAN and BIC entries and returns a French message when the text is malformed; an empty
 * entry passes.
 */
#include "data/BankDetails.h"

#include <QRegularExpression>

namespace corvane::data {

namespace {

// ISO 13616 check: the country and check digits moved to the end, letters
// as numbers from 10, the whole modulo 97 is 1.
bool checkDigitsHold(const QString &iban)
{
    const QString moved = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (QChar c : moved) {
        // Only capitals reach this point, since ibanErreur compacts the text and checks its form
        // first.
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        // A letter is two digits, so it shifts the remainder by 100 and a digit by 10. Reducing at
        // every step keeps the remainder below 97, with no overflow. For example, a remainder of 5
        // followed by 'B' (11) gives 511, and 511 % 97 = 26.
        rest = (v >= 10 ? rest * 100 : rest * 10) + v;
        rest %= 97;
    }
    return rest == 1;
}

} // namespace

QString ibanCompact(const QString &iban)
{
    QString s = iban.toUpper();
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

QString ibanErreur(const QString &iban)
{
    const QString s = ibanCompact(iban);
    if (s.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    if (!form.match(s).hasMatch())
        return QStringLiteral("Cet IBAN n'a pas la forme d'un IBAN : deux lettres du pays, deux chiffres de "
                              "contrôle puis le numéro de compte (27 caractères pour un compte français).");
    // The general form allows 15 to 34 characters; a French IBAN must have exactly 27.
    if (s.startsWith(QLatin1String("FR")) && s.size() != 27)
        return QStringLiteral("Un IBAN français compte 27 caractères ; celui-ci en compte %1.").arg(s.size());
    if (!checkDigitsHold(s))
        return QStringLiteral("Les chiffres de contrôle de cet IBAN ne correspondent pas au numéro : "
                              "vérifiez-le sur votre relevé d'identité bancaire.");
    return {};
}

QString bicErreur(const QString &bic)
{
    // ibanCompact is reused to strip blanks and put the BIC in capitals.
    const QString s = ibanCompact(bic);
    static const QRegularExpression form(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    if (s.isEmpty() || form.match(s).hasMatch())
        return {};
    return QStringLiteral("Un BIC compte 8 ou 11 lettres et chiffres (par exemple « AGRIFRPP »).");
}

} // namespace corvane::data
