#pragma once

#include "data/Parametres.h"
#include "outputs/report/Report.h"

#include <QDate>
#include <QImage>

#include <memory>

namespace corvane::data {
class Table;
}

namespace corvane::members {

// The printed record sheet of the current member of `joueurs`, on one A4
// page: identity, address, persons to notify, fee and instalments (only
// those with an amount), equipment, further details, sanctions, transfer,
// and the date of the last change at the bottom.
std::unique_ptr<core::report::Report> makeTQEditJoueur(data::Table &joueurs, const QImage &photo,
                                                       const data::Parametres &p = data::parametres());

// The attestation of payment of the current member of `joueurs`, with the
// club's identity (logo, address, season, signatory) and the day it is made.
std::unique_ptr<core::report::Report> makeTQAttestation(data::Table &joueurs, const QImage &logo,
                                                        const data::Parametres &p = data::parametres(),
                                                        const QDate &jour = QDate::currentDate());

// An attestation of payment certifies money received: while the current
// member's fee is not fully paid (neither ticked paid nor covered by the
// instalments paid) it is refused, and this is the French reason shown;
// empty when it may be made.
QString attestationRefusal(const data::Table &joueurs);

// The attestation's sentence for the signatory of the club.
QString phraseAttestation(const data::Parametres &p);

} // namespace corvane::members
