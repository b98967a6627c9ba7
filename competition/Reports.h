#pragma once

#include "outputs/report/Report.h"

#include <QStringList>

#include <memory>

namespace corvane::data {
class Table;
}

namespace corvane::competition {

class LineUp;

// The printed documents of the competition windows. Each reads the current
// record (or every record) of the cursor it is given.

// "Liste des Clubs" (landscape): one block of lines per club.
std::unique_ptr<core::report::Report> makeTQclubs(data::Table &clubs);
// "Liste des convocations" (landscape, narrow).
std::unique_ptr<core::report::Report> makeTQconvocs(data::Table &convocs);
// The convocation sheet: the same convocation twice on the page, to be cut
// in two.
std::unique_ptr<core::report::Report> makeTQEdconvoc(data::Table &convocs);
// One page of the per-player convocations: `upper` in the upper half,
// `lower` in the lower half.
std::unique_ptr<core::report::Report> makeTQEdconvoc2(data::Table &convocs, const QString &upper,
                                                      const QString &lower);
// The convocation with the list of the players called.
std::unique_ptr<core::report::Report> makeTQEdconvoc3(data::Table &convocs, const QStringList &names);
// The pre-match sheet (landscape): the listed members, the formation, the
// umpires and the team officials.
std::unique_ptr<core::report::Report> makeTQEdconvoc4(data::Table &convocs, const LineUp &lineUp);

// The pairs of names of the per-player convocations: an odd count ends
// with a lower half addressed to three blanks.
QList<std::pair<QString, QString>> convocationPairs(const QStringList &names);

} // namespace corvane::competition
