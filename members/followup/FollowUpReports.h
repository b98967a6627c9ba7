#pragma once

#include "data/Parametres.h"
#include "members/followup/FollowUp.h"
#include "members/followup/Reminder.h"
#include "outputs/report/Report.h"

#include <QImage>

#include <memory>

namespace corvane::data {
class Table;
}

namespace corvane::members::followup {

// The printed follow-up list (`TQtableliste`): the members of `liste` in
// its current filter and order, grouped on the sort's field, each with his
// fee, certificate and up-grading, and for all but the certificates his
// address; the unpaid list ends with its total.
std::unique_ptr<core::report::Report> makeTQtableliste(data::Table &liste, Liste sorte, const QString &titre,
                                                       const Tri &tri,
                                                       const data::Parametres &p = data::parametres());

// One reminder letter (`TQRelance`) on one page, with the payment code
// under the payments when `code` is not null.
std::unique_ptr<core::report::Report> makeTQRelance(const LettreRelance &lettre, const QImage &code,
                                                    const data::Parametres &p = data::parametres());

// The birthday list (`TQanniversaire`) over `Anniversaires` in its order.
std::unique_ptr<core::report::Report> makeTQanniversaire(data::Table &anniversaires, const QString &titre,
                                                         const data::Parametres &p = data::parametres());

} // namespace corvane::members::followup
