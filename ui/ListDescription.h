#pragma once

#include "data/ColumnSet.h"
#include "data/Table.h"
#include "ui/ResultList.h"
#include "ui/Search.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace corvane::ui {

class ListWindow;

// A money total shown in a tab's band, added up over the records the tab
// shows. With `part`, the records that meet it get a sub-total of their own
// (the reconciled entries), and so do the others when `restLabel` is given.
struct ListTotal {
    QString field = {};
    QString label = {};
    data::Table::Predicate part = {};
    QString partLabel = {};
    QString restLabel = {};
};

// What stands between Supprimer and a deleted record: the refusals, asked in
// order (the first that gives a text refuses, and its text is shown as a
// warning), then the question (no question when it gives no text), then the
// removal itself (the current record when none is given; a removal that
// asks its own questions goes there).
struct DeleteRules {
    QList<std::function<QString(data::Table &)>> refusals = {};
    bool refusalsAreErrors = false; // an error box rather than a warning
    std::function<QString(data::Table &)> confirmation = {};
    std::function<void(ListWindow &, data::Table &)> remove = {};
    // The status line while the record goes, and once it has gone (a removal
    // of the window's own stops short of "done" by throwing data::Aborted);
    // both read from the record before it goes.
    std::function<QString(data::Table &)> progress = {};
    std::function<QString(data::Table &)> done = {};
    bool thenFirst = false; // the cursor goes back to the first record
};

struct ListHints {
    QString remove = {}, modify = {}, view = {}, add = {}, print = {}, search = {}, exportList = {};
    // The navigator's buttons ("Aller à la première recette" …).
    QString first = {}, prior = {}, next = {}, last = {};
};

// One tab of a list window. Tabs on the same table share one grid; each of
// them then shows the records its filter lets through.
struct ListTab {
    QString title = {};
    QString table = {}; // data module component
    data::Table::Predicate filter = {};
    QString singular = {}; // "recette": the count reads "0 recette", "1 recette", "2 recettes"
    QString plural = {};
    data::ColumnSet columns = {};
    // The printed list and the workbook's sheet when they show other fields
    // than the grid (the grid's columns when empty).
    data::ColumnSet printColumns = {};
    data::ColumnSet exportColumns = {};
    QList<ListTotal> totals = {};
    QList<SearchField> search = {}; // the grid's columns when empty
    DeleteRules deletion = {};
    QColor titleColour = {}; // the column titles' background
    // The hints while this tab shows ("Ajouter une recette"); the
    // description's stand for those left empty.
    ListHints hints = {};
    // A tab over a result table: computed when the window opens, emptied
    // when it closes, with its cell styles and band labels.
    ResultTab result = {};
    PrintSetup printSetup = {};
};

// A list window described as data. The window opens the tables it needs
// when they are closed, puts the order `index` on them while it is shown,
// and on leaving puts back their filter, order and current record, and
// closes what it opened.
//
//   ui::ListDescription desc{.title = "Liste des villes", .helpContext = 25};
//   desc.tabs = {{.title = "", .table = "Codepostaux", .singular = "ville", .plural = "villes",
//                 .columns = {{"Code postal"}, {"Ville", {}, 30}}}};
//   desc.modify = [](ui::ListWindow &w) { TEdCodeForm(w.modules(), &w).Affiche(...); };
//   ui::ListWindow w(md, desc, rights, parent);
struct ListDescription {
    QString title = {};
    int helpContext = 0;
    QList<ListTab> tabs = {};
    QString index = {};
    ListHints hints = {};
    // What the buttons do. A button whose action is missing is hidden;
    // Supprimer follows the current tab's rules and shows unless `noDelete`.
    std::function<void(ListWindow &)> add = {}, modify = {}, view = {}, print = {}, exportList = {};
    bool noDelete = false;
    bool noSearch = false;
    bool calculator = false;
    // A picker: the record the user left on stays current when the window
    // closes (its caller reads it), instead of the one it was opened on.
    bool keepPosition = false;
};

} // namespace corvane::ui
