/*
 * Keeps one registered list editor in a function-local static and opens it on a table.
 * `openListEditor` checks that the table has one column before checking whether an editor is
 * registered, so a wrong table throws even when none is.
 */
#include "ui/ListEditor.h"

#include "data/Table.h"

#include <stdexcept>

namespace corvane::ui {

namespace {

ListEditor &editor()
{
    static ListEditor e;
    return e;
}

} // namespace

void setListEditor(ListEditor e)
{
    editor() = std::move(e);
}

bool hasListEditor()
{
    return bool(editor());
}

bool servesListEditor(const data::Table &table)
{
    // Exactly one field in the table's definition.
    return table.definition().fields.size() == 1;
}

void requireListEditorTable(const data::Table &table)
{
    if (!servesListEditor(table))
        throw std::logic_error("the list editor serves one-column tables only, not " +
                               table.tableName().toStdString());
}

bool openListEditor(data::Table &table, QWidget *parent)
{
    requireListEditorTable(table);
    if (!editor())
        return false;
    // A copy: the editor may replace the registration while it runs.
    const ListEditor e = editor();
    // The result is the editor's own: true when it saved the list.
    return e(table, parent);
}

} // namespace corvane::ui
