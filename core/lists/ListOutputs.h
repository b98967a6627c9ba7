#pragma once

#include <QString>

#include <functional>

namespace corvane::ui {
class ListWindow;
}

namespace corvane::core {

// The Imprimer and Exporter of a list window described as data: the current
// tab's records printed with its column set on the standard frame, or
// written with it to a workbook. The title of the print and of the sheet's
// header is the tab's own when `title` is empty.
std::function<void(ui::ListWindow &)> printTab(const QString &title = {});
std::function<void(ui::ListWindow &)> exportTab(const QString &fileName, const QString &title = {});

} // namespace corvane::core
