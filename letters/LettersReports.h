#pragma once

#include "outputs/report/Report.h"

#include <functional>
#include <memory>

namespace corvane::ui {
class ListWindow;
}

namespace corvane::letters {

// The list of letters by theme (TQcourrier): per letter its date, recipient,
// subject and document.
std::unique_ptr<core::report::Report> makeTQcourrier(data::Table &courriers);
// The list of templates by theme (TQmodele): per template its description and document.
std::unique_ptr<core::report::Report> makeTQmodele(data::Table &modeles);

// Imprimer of the two lists: the records the tab shows, grouped by theme, then
// the list back in its order and on its record.
std::function<void(ui::ListWindow &)>
printByTheme(std::function<std::unique_ptr<core::report::Report>(data::Table &)> make);

} // namespace corvane::letters
