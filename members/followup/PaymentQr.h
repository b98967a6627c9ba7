#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace corvane::members::followup {

// The payment code of a reminder: the European credit-transfer QR code
// (EPC069-12) that a banking app scans to fill in the transfer. No widget.

// The code's text: service tag, version 002, UTF-8, SCT, the BIC, the
// beneficiary (cut to 70 characters), the IBAN, "EUR" and the amount with two
// decimals, and the remittance text (cut to 140). Empty when there is no
// sound IBAN or the amount is not between 0,01 € and 999 999 999,99 €.
QByteArray epcPayload(const QString &bic, const QString &beneficiaire, const QString &iban,
                      data::Money montant, const QString &remise);

// The code drawn black on white with its quiet zone, `module` pixels a
// module (error correction M, as the format asks); a null image for an
// empty payload.
QImage qrImage(const QByteArray &payload, int module = 8);

} // namespace corvane::members::followup
