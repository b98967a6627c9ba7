#pragma once

#include "outputs/workbook/ExportTable.h"

#include <QString>

#include <functional>
#include <memory>

namespace corvane::ui {
class ListWindow;
struct ResultStyles;
} // namespace corvane::ui

namespace corvane::core::report {
class Report;
}

namespace corvane::core {

// The Imprimer and Exporter of a list window described as data: the current
// tab's records printed with its column set on the standard frame, or
// written with it to a workbook. The title of the print and of the sheet's
// header is the tab's own when `title` is empty.
// A `subtitle` is asked for at each printing ("Montant total des recettes: …").
// The printed list of the current tab with its page set-up and, for a
// result tab, its printed cell styles; the caller may add to it.
std::unique_ptr<report::Report> makeTabReport(ui::ListWindow &w, const QString &title,
                                              const QString &subtitle = {});
// Gives each field of the report's detail band the printed style of its
// cell, record by record.
void applyPrintedStyles(report::Report &report, data::Table &table, const ui::ResultStyles &styles);

std::function<void(ui::ListWindow &)> printTab(const QString &title = {},
                                               std::function<QString(ui::ListWindow &)> subtitle = {});
std::function<void(ui::ListWindow &)> exportTab(const QString &fileName, const QString &title = {});
// Every described tab to a sheet of its own, named after the tab's title
// (blanks around it dropped), each with its export columns and `style`.
std::function<void(ui::ListWindow &)> exportTabs(const QString &fileName, const QString &centreHeader,
                                                 const workbook::SheetStyle &style = {});

} // namespace corvane::core
