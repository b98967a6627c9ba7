/*
 * Turns a reminder's payment data into the text of a European credit-transfer QR code and draws
 * that text as an image. epcPayload checks the IBAN and the amount and returns an empty array when
 * either fails. qrImage turns an empty payload into a null image, so a refused payment yields no
 * code rather than an error.
 */
#include "members/followup/PaymentQr.h"

#include "data/BankDetails.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace corvane::members::followup {

namespace {

// Collapses runs of whitespace, keeps the first `characters`, then trims again because the cut can
// end on a space: "  A   B " cut to 2 gives "A " and then "A".
QString cut(const QString &text, int characters)
{
    return text.simplified().left(characters).trimmed();
}

} // namespace

QByteArray epcPayload(const QString &bic, const QString &beneficiaire, const QString &iban,
                      data::Money montant, const QString &remise)
{
    const QString compte = data::ibanCompact(iban);
    if (compte.isEmpty() || !data::ibanErreur(compte).isEmpty())
        return {};
    const data::Money cents = montant.roundedToCents();
    // The bounds are 100 units, which is one cent, and 999 999 999,99 € expressed in the same
    // units.
    if (cents < data::Money::fromUnits(100) || cents > data::Money::fromUnits(9'999'999'999'900))
        return {};
    // `c` counts cents: 123 400 units give 1234 and then "EUR12.34", and 5 cents give "EUR0.05"
    // because of the zero padding.
    const qint64 c = cents.units() / 100;
    const QString amount = QStringLiteral("EUR%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
    // An invalid BIC leaves its field empty instead of refusing the payload. The two empty lines
    // before the remittance are the purpose and the structured reference, so the remittance text
    // goes into the unstructured field.
    const QStringList lines{QStringLiteral("BCD"),
                            QStringLiteral("002"),
                            QStringLiteral("1"),
                            QStringLiteral("SCT"),
                            data::bicErreur(bic).isEmpty() ? data::ibanCompact(bic) : QString(),
                            cut(beneficiaire, 70),
                            compte,
                            amount,
                            QString(),
                            QString(),
                            cut(remise, 140)};
    return lines.join(QLatin1Char('\n')).toUtf8();
}

QImage qrImage(const QByteArray &payload, int module)
{
    if (payload.isEmpty())
        return {};
    // Version 0 lets the library pick the smallest symbol, and the unique_ptr frees the code on
    // every return path.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(payload.size()), reinterpret_cast<const unsigned char *>(payload.constData()),
                          0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return {};
    constexpr int quiet = 4;
    // The quiet zone is four blank modules on each side: a 33-module code at 8 px a module is (33
    // + 8) × 8 = 328 px square.
    const int side = (code->width + 2 * quiet) * module;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Bit 0 of each byte marks a dark module.
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + quiet) * module, (y + quiet) * module, module, module, Qt::black);
        }
    }
    return image;
}

} // namespace corvane::members::followup
