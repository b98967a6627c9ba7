#pragma once

#include "outputs/report/Report.h"

#include <QImage>
#include <QStringList>

#include <memory>

namespace corvane::data {
class Session;
class Table;
} // namespace corvane::data

namespace corvane::equipment {

// The printed sheets and lists of the equipment windows that are more than a
// list of columns. Each takes its records from the cursor it is given.

// "Liste des fourniseurs": two lines a supplier (landscape).
std::unique_ptr<core::report::Report> makeTQfournisseurs(data::Table &fournisseurs);
// "Fiche de matériel": the current item's fields and its photo.
std::unique_ptr<core::report::Report> makeTQEditMateriel(data::Table &materiels, const QImage &photo);
// "Fiche de local": a page for each premises, with its keys.
std::unique_ptr<core::report::Report> makeTQLocaux(data::Table &locaux, data::Session &session);
// "FICHE DE CLE": the current key on a 210 × 148 mm sheet, room to sign.
std::unique_ptr<core::report::Report> makeTQcles(data::Table &cles);
// The allocation summary with its totals at the foot of each page.
std::unique_ptr<core::report::Report> makeTQmatDotation(data::Table &dotations, const QStringList &totals);

} // namespace corvane::equipment
