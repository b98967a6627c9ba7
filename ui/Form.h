#pragma once

#include "data/TableDef.h"
#include "ui/FieldComboBox.h"
#include "ui/InputFilter.h"

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QGridLayout;
class QWidget;

namespace corvane::data {
class ModuleData;
class Table;
} // namespace corvane::data

namespace corvane::ui {

// One place of a form: a bound field with its caption, laid from left to
// right in caption/field pairs.
struct FormItem {
    QString field = {};       // empty: an empty place (or the end of the line with `newLine`)
    QString caption = {};     // the field's label when empty; a check box's own text
    QStringList items = {};   // a choice list of these entries
    QString reference = {};   // a choice list fed by this reference list (a data module component)
    QStringList leading = {}; // entries of a reference-fed list before the list's own
    int span = 1;             // caption/field pairs the field takes
    bool readOnly = false;
    bool hidden = false;                    // on the record, not on screen
    bool newLine = false;                   // starts a new line before this item
    InputFilter filter = InputFilter::None; // besides what the field's type and flags give
    // A bound widget of the window's own (a postal code with its mask), in
    // place of the one the type would give.
    std::function<QWidget *(data::Table *table, const QString &field, QWidget *parent)> make = {};
    // A widget of the window's own right of the field, sharing its place (an
    // erase button beside a telephone); alone in the place when the item has
    // no field (a link).
    std::function<QWidget *(QWidget *parent)> beside = {};
    // A reference-fed list whose double click opens the list editor; false
    // for a list read from a table the editor does not serve (the teams).
    bool listEditor = true;
};

// A framed group of items ("Adresse"); no frame when it has no title unless
// `framed`. `pairs` caption/field pairs share a line.
struct FormGroup {
    QString title = {};
    int pairs = 1;
    QList<FormItem> items = {};
    bool framed = false;

    // The item of a field, to add what one window alone needs (a button
    // beside it); an unknown field is a programming mistake.
    FormItem &item(const QString &field)
    {
        for (FormItem &i : items) {
            if (i.field == field)
                return i;
        }
        throw std::logic_error("FormGroup: no item " + field.toStdString());
    }
};

// A table of fields: a title over each column, a caption before each line
// and a field in each cell (an empty name leaves the cell empty); the
// months of a forecast, a column a month and a line a kind.
struct FormTable {
    QString title = {};
    QStringList columns = {};
    QList<std::pair<QString, QStringList>> lines = {}; // caption, then the fields left to right
};

// Builds forms from the field metadata of a table: each item becomes the
// bound widget its field's type asks for (a line edit with the amount or
// whole-number filter, a check box, a date field, a memo, a picture, a choice
// list when it has entries or a reference list), named after its field and
// captioned with the field's label unless the item says otherwise; a text
// field marked `noSemicolon` in the program's table definitions refuses ";";
// a read-only date shows no picker button.
// The same groups render the read-only sheet (SheetView).
//
//   ui::Form form(table, &md);
//   layout->addWidget(form.group({"Adresse", 2, {{"Adresse", {}, {}, {}, {}, 2}, {"Code postal"},
//   {"Ville"}}}, this)); form.fillLists(); // at each showing: the reference lists may have changed
class Form {
public:
    explicit Form(data::Table *table, data::ModuleData *md = nullptr);

    // The group's widget (a QGroupBox when titled), parented to `parent`.
    QWidget *group(const FormGroup &group, QWidget *parent);
    // The table's widget (a QGroupBox when titled), parented to `parent`.
    QWidget *table(const FormTable &table, QWidget *parent);
    // Lays the group's items on an existing grid from `row` on; returns the next free row.
    int layOut(const FormGroup &group, QGridLayout *grid, int row, QWidget *parent);

    // The bound widget of a field, and its caption (null when none).
    QWidget *widget(const QString &field) const { return widgets_.value(field); }
    template <class W> W *get(const QString &field) const { return qobject_cast<W *>(widget(field)); }
    QLabel *caption(const QString &field) const { return captions_.value(field); }
    // Shows or hides a field with its caption and what is beside it.
    void setShown(const QString &field, bool shown);
    // A field that may not change on the record shown: read-only, out of the
    // tab order and grey; unlocked it takes `open` as its background again
    // (none: the style's own).
    void setLocked(const QString &field, bool locked, const QColor &open = {});
    bool isLocked(const QString &field) const;

    // (Re)loads the reference-fed choice lists.
    void fillLists();

    // The description whose flags (";" refused) the fields follow, in place
    // of the program's own for the table: a form over plain values.
    void setDescription(const data::TableDef &def) { description_ = std::make_shared<data::TableDef>(def); }

    // The widget an item gets, without placing it.
    QWidget *makeWidget(const FormItem &item, QWidget *parent);

private:
    data::Table *table_;
    data::ModuleData *md_;
    std::shared_ptr<const data::TableDef> description_;
    QHash<QString, QPointer<QWidget>> widgets_;
    QHash<QString, QPointer<QWidget>> places_; // the field with what is beside it
    QHash<QString, QPointer<QLabel>> captions_;
    struct Fed {
        QPointer<FieldComboBox> box;
        QString reference;
        QStringList leading;
        bool listEditor;
    };
    std::vector<Fed> fed_;
};

// The read-only view of a record on the same groups: caption and value
// pairs (a flag reads "Oui"/"Non", an empty one "Non"), values in bold and
// selectable with the mouse. Items hidden on the form stay hidden; a
// predicate may hide more for the record shown.
class SheetView {
public:
    using Shown = std::function<bool(const QString &field)>;
    explicit SheetView(const data::Table &table, Shown shown = {});

    QWidget *group(const FormGroup &group, QWidget *parent);
    // The value shown under a caption (the first one of that caption).
    QString value(const QString &caption) const;

private:
    QString text(const QString &field) const;

    const data::Table &table_;
    Shown shown_;
    QHash<QString, QPointer<QLabel>> values_;
};

} // namespace corvane::ui
