#pragma once

#include "finances/Slips.h"
#include "outputs/report/Report.h"

#include <memory>

namespace corvane::data {
class ModuleData;
}

namespace corvane::finances {

// The printed slip (TQbordbanque, TQbordEspeces) of the slip the cursor is
// on: its print tables are filled first, then the report reads its lines
// from `BBanqueNom` / `BEspecesNom` (opened by the caller) and its header
// from the slip's copy.
std::unique_ptr<core::report::Report> makeSlipReport(data::ModuleData &md, SlipKind kind, data::Table &lines);

// Fills the print tables, prints the slip by the common print step and
// empties the print tables again.
void printSlip(data::ModuleData &md, SlipKind kind, const data::Table &slip, QWidget *parent);

} // namespace corvane::finances
