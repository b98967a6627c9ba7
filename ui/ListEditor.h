#pragma once

#include <functional>

class QWidget;

namespace corvane::data {
class Table;
}

namespace corvane::ui {

// The reference-list editor lives with the members' windows; the kit only
// knows it through this registry, so that a choice list's double click can
// open it. The program registers it at start-up.
//
// The editor returns true when it saved the list.
using ListEditor = std::function<bool(data::Table &table, QWidget *parent)>;
void setListEditor(ListEditor editor);
bool hasListEditor();
// The editor shows and writes one text a line: a table with more stored
// columns (the activities and their forecasts) would lose them. Opening it
// on one is a programming error (std::logic_error), and so is a choice list
// that would open it there.
bool servesListEditor(const data::Table &table);
void requireListEditorTable(const data::Table &table);
// Opens the registered editor on the table; false when none is registered or
// the list was left unchanged.
bool openListEditor(data::Table &table, QWidget *parent = nullptr);

} // namespace corvane::ui
