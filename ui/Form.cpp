/*
 * Builds bound widgets from FormItem descriptions and places them on grid layouts in caption/field
 * pairs, using the shared `walk` helper to turn item order, spans and line breaks into grid cells.
 * Each widget, its place (the widget with anything beside it) and its caption are kept in hashes
 * keyed by field name, so that `setLocked`, `setShown` and `isLocked` can find them later.
 * Reference-fed choice lists are only queued while building and get their entries when `fillLists`
 * runs with a ModuleData. SheetView walks the same groups to render read-only caption/value labels
 * instead of bound widgets.
 */
#include "ui/Form.h"

#include "data/ModuleData.h"
#include "data/Table.h"
#include "data/tables/TableDefs.h"
#include "ui/Fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace corvane::ui {

namespace {

using data::FieldType;

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The ";" rule comes from the program's own description of the field: data
// written by an older version carry no such flag. A form over plain values
// brings its own description.
bool refusesSemicolon(const data::Table &table, const QString &field, const data::TableDef *own)
{
    // A description set on the form wins; otherwise the program's definition is looked up by the
    // table's name, and a table with none refuses nothing.
    const data::TableDef *def = own ? own : data::findTableDef(table.tableName());
    if (!def)
        return false;
    // A field missing from the description gives a negative index and so no ";" rule.
    const int at = def->fieldIndex(field);
    return at >= 0 && def->fields.at(at).noSemicolon;
}

// The filter a text item gets: its own, else ";" refused when the field says so.
InputFilter textFilter(const data::Table &table, const FormItem &item, const data::TableDef *own)
{
    // An explicit filter on the item replaces the ";" rule rather than adding to it.
    if (item.filter != InputFilter::None)
        return item.filter;
    return refusesSemicolon(table, item.field, own) ? InputFilter::NoSemicolon : InputFilter::None;
}

QGridLayout *groupGrid(QWidget *host)
{
    auto *g = new QGridLayout(host);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    return g;
}

// Walks a group's items over caption/field pairs; `place` gets the item, its
// line and its first pair.
template <class Place> int walk(const FormGroup &group, int row, Place place)
{
    // At least one pair, so the modulo and division below never divide by zero; `at` counts pair
    // slots, its line being `at / pairs` and its pair `at % pairs`.
    const int pairs = qMax(1, group.pairs);
    int at = 0;
    for (const FormItem &item : group.items) {
        if (item.hidden) {
            // A hidden item takes no slot, and the callback gets -1 for its line and pair.
            place(item, -1, -1);
            continue;
        }
        // Moves to the start of the next line unless already there: with 2 pairs and `at` 3, `at`
        // becomes 4.
        if (item.newLine && at % pairs != 0)
            at += pairs - at % pairs;
        const int span = qBound(1, item.span, pairs);
        // An item too wide for what is left of the line wraps: with 3 pairs, `at` 4 and span 3, 1
        // + 3 > 3, so `at` becomes 6.
        if (at % pairs + span > pairs)
            at += pairs - at % pairs;
        // An item with neither field nor `beside` still takes its slots but gets no callback,
        // leaving an empty place.
        if (!item.field.isEmpty() || item.beside)
            place(item, row + at / pairs, at % pairs);
        at += span;
    }
    // Rounds up to whole lines: `at` 5 with 2 pairs returns `row + 3`.
    return row + (at + pairs - 1) / pairs;
}

} // namespace

Form::Form(data::Table *table, data::ModuleData *md)
    : table_(table)
    , md_(md)
{}

QWidget *Form::makeWidget(const FormItem &item, QWidget *parent)
{
    const data::FieldDef &f = table_->definition().field(item.field);
    QWidget *w = nullptr;
    // A window-supplied maker overrides both the choice-list and the type-based choice.
    if (item.make) {
        w = item.make(table_, item.field, parent);
    } else if (!item.items.isEmpty() || !item.reference.isEmpty()) {
        auto *box = new FieldComboBox(table_, item.field, parent);
        if (!item.items.isEmpty())
            box->setItems(item.items);
        else
            fed_.push_back({box, item.reference, item.leading, item.listEditor});
        box->setReadOnly(item.readOnly);
        w = box;
    } else {
        // Any type not listed below gets a line edit.
        switch (f.type) {
        case FieldType::Bool: {
            auto *check = new FieldCheckBox(table_, item.field,
                                            item.caption.isEmpty() ? f.displayLabel() : item.caption, parent);
            check->setReadOnly(item.readOnly);
            w = check;
            break;
        }
        case FieldType::Date: {
            auto *date = new FieldDateEdit(table_, item.field, parent);
            date->setReadOnly(item.readOnly);
            // A date the officer never sets has no picker button to show.
            date->button()->setVisible(!item.readOnly);
            w = date;
            break;
        }
        case FieldType::Memo: {
            auto *memo = new FieldMemo(table_, item.field, parent);
            // With no description set this passes null, and the program's own definition decides.
            if (const InputFilter filter = textFilter(*table_, item, description_.get());
                filter != InputFilter::None)
                memo->setInputFilter(filter);
            memo->setReadOnly(item.readOnly);
            w = memo;
            break;
        }
        case FieldType::Picture: {
            auto *picture = new FieldPicture(table_, item.field, parent);
            picture->setReadOnly(item.readOnly);
            w = picture;
            break;
        }
        default: {
            auto *line = new FieldLineEdit(table_, item.field, parent);
            if (const InputFilter filter = textFilter(*table_, item, description_.get());
                filter != InputFilter::None)
                line->setInputFilter(filter);
            line->setReadOnly(item.readOnly);
            w = line;
            break;
        }
        }
    }
    w->setObjectName(item.field);
    // QHash::insert replaces, so a second widget built for the same field becomes the one
    // `widget()` returns.
    widgets_.insert(item.field, w);
    return w;
}

int Form::layOut(const FormGroup &group, QGridLayout *grid, int row, QWidget *parent)
{
    // The pairs share the width evenly, even where a line leaves one empty.
    for (int pair = 0; pair < qMax(1, group.pairs); ++pair)
        grid->setColumnStretch(pair * 2 + 1, 1);
    return walk(group, row, [&](const FormItem &item, int line, int pair) {
        // A field spanning n pairs covers 2n - 1 columns: span 2 takes its own field column and
        // the next pair's caption and field columns.
        const int span = qBound(1, item.span, qMax(1, group.pairs));
        if (item.field.isEmpty()) {
            // Hidden items reach here with line -1 whatever their field, so an empty hidden item
            // places nothing.
            if (line >= 0)
                grid->addWidget(item.beside(parent), line, pair * 2 + 1, 1, span * 2 - 1);
            return;
        }
        QWidget *place = nullptr;
        QWidget *w = nullptr;
        // A hidden item gets no beside widget, only its bare bound widget.
        if (item.beside && line >= 0) {
            place = new QWidget(parent);
            auto *h = new QHBoxLayout(place);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            w = makeWidget(item, place);
            // A check box keeps its size and leaves the room to what is beside it.
            const bool check = qobject_cast<QCheckBox *>(w);
            h->addWidget(w, check ? 0 : 1);
            h->addWidget(item.beside(place), check ? 1 : 0);
        } else {
            place = w = makeWidget(item, parent);
        }
        // `places_` keeps the container, so `setShown` also hides what is beside the field.
        places_.insert(item.field, place);
        // A hidden item still gets its bound widget, so `widget()` and the record binding work,
        // but no caption or grid cell.
        if (line < 0) {
            w->hide();
            return;
        }
        // A check box carries its own text; its caption place stays empty.
        if (!qobject_cast<FieldCheckBox *>(w)) {
            const QString text =
                item.caption.isEmpty() ? table_->definition().field(item.field).displayLabel() : item.caption;
            QLabel *c = captionLabel(text, parent);
            // The buddy makes the caption's mnemonic move focus to the field.
            c->setBuddy(w);
            captions_.insert(item.field, c);
            grid->addWidget(c, line, pair * 2);
        }
        grid->addWidget(place, line, pair * 2 + 1, 1, span * 2 - 1);
    });
}

QWidget *Form::group(const FormGroup &group, QWidget *parent)
{
    // A plain widget only when neither titled nor `framed`.
    QWidget *host =
        group.title.isEmpty() && !group.framed ? new QWidget(parent) : new QGroupBox(group.title, parent);
    QGridLayout *grid = groupGrid(host);
    const int rows = layOut(group, grid, 0, host);
    // The stretch sits on the first row after the items, keeping them at the top of the host.
    grid->setRowStretch(rows, 1);
    return host;
}

QWidget *Form::table(const FormTable &table, QWidget *parent)
{
    QWidget *host = table.title.isEmpty() ? new QWidget(parent) : new QGroupBox(table.title, parent);
    QGridLayout *grid = groupGrid(host);
    for (int c = 0; c < table.columns.size(); ++c) {
        auto *title = new QLabel(table.columns.at(c), host);
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, c + 1);
        grid->setColumnStretch(c + 1, 1);
    }
    // Row 0 holds the column titles and column 0 the line captions, so a cell goes to (l + 1, c +
    // 1).
    for (int l = 0; l < table.lines.size(); ++l) {
        const auto &[caption, fields] = table.lines.at(l);
        grid->addWidget(captionLabel(caption, host), l + 1, 0);
        for (int c = 0; c < fields.size(); ++c) {
            if (fields.at(c).isEmpty())
                continue;
            // A default item: the field's type alone chooses the widget, and no caption is
            // recorded, so `setShown` hides only the cell.
            QWidget *w = makeWidget({.field = fields.at(c)}, host);
            places_.insert(fields.at(c), w);
            grid->addWidget(w, l + 1, c + 1);
        }
    }
    return host;
}

void Form::setLocked(const QString &field, bool locked, const QColor &open)
{
    QWidget *w = widget(field);
    if (!w)
        return;
    // Each field class has its own `setReadOnly`; a widget of any other kind (a picture, one from
    // `make`) is only marked, taken out of focus and greyed.
    if (auto *e = qobject_cast<FieldLineEdit *>(w))
        e->setReadOnly(locked);
    else if (auto *c = qobject_cast<FieldComboBox *>(w))
        c->setReadOnly(locked);
    else if (auto *d = qobject_cast<FieldDateEdit *>(w))
        d->setReadOnly(locked);
    else if (auto *b = qobject_cast<FieldCheckBox *>(w))
        b->setReadOnly(locked);
    else if (auto *m = qobject_cast<FieldMemo *>(w))
        m->setReadOnly(locked);
    w->setProperty("corvaneLocked", locked);
    w->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    QWidget *painted = w;
    // A date field's background is painted on its inner line edit.
    if (auto *d = qobject_cast<FieldDateEdit *>(w))
        painted = d->lineEdit();
    const QColor back = locked ? QColor(192, 192, 192) : open;
    // An invalid `open` colour clears the style sheet, giving the style's own background back.
    painted->setStyleSheet(back.isValid() ? QStringLiteral("background-color: %1;").arg(back.name())
                                          : QString());
}

bool Form::isLocked(const QString &field) const
{
    QWidget *w = widget(field);
    // An unknown field, or one never locked, reads as unlocked.
    return w && w->property("corvaneLocked").toBool();
}

void Form::setShown(const QString &field, bool shown)
{
    if (QWidget *w = places_.value(field))
        w->setVisible(shown);
    if (QLabel *c = caption(field))
        c->setVisible(shown);
}

void Form::fillLists()
{
    // Without a ModuleData the reference-fed lists stay empty.
    if (!md_)
        return;
    for (const Fed &f : fed_) {
        // The QPointer is null once its box has been deleted, and that entry is skipped.
        if (f.box)
            f.box->setReferenceTable(md_->table(f.reference), f.leading, f.listEditor);
    }
}

// ----------------------------------------------------------------- SheetView

SheetView::SheetView(const data::Table &table, Shown shown)
    : table_(table)
    , shown_(std::move(shown))
{}

QString SheetView::text(const QString &field) const
{
    // No open record shows every value as empty.
    if (!table_.isActive() || table_.isEmpty())
        return {};
    // An empty flag reads "Non", as the record window shows it unticked.
    if (table_.definition().field(field).type == FieldType::Bool)
        return table_.asBool(field) ? QStringLiteral("Oui") : QStringLiteral("Non");
    return table_.displayText(field);
}

QWidget *SheetView::group(const FormGroup &group, QWidget *parent)
{
    // Always a QGroupBox here, titled or not, unlike `Form::group`.
    auto *box = new QGroupBox(group.title, parent);
    QGridLayout *grid = groupGrid(box);
    grid->setVerticalSpacing(2);
    // Works on a copy, so the predicate hides fields without changing the caller's group.
    FormGroup shownGroup = group;
    if (shown_) {
        for (FormItem &item : shownGroup.items)
            item.hidden = item.hidden || (!item.field.isEmpty() && !shown_(item.field));
    }
    walk(shownGroup, 0, [&](const FormItem &item, int line, int pair) {
        // The window's own widgets (buttons, links) have no value to show.
        if (line < 0 || item.field.isEmpty())
            return;
        const QString caption =
            item.caption.isEmpty() ? table_.definition().field(item.field).displayLabel() : item.caption;
        auto *c = new QLabel(caption, box);
        QPalette grey = c->palette();
        grey.setColor(QPalette::WindowText, QColor(80, 80, 80));
        c->setPalette(grey);
        auto *v = new QLabel(text(item.field), box);
        v->setObjectName(item.field);
        QFont bold = v->font();
        bold.setBold(true);
        v->setFont(bold);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(c, line, pair * 2);
        grid->addWidget(v, line, pair * 2 + 1, 1, qBound(1, item.span, qMax(1, group.pairs)) * 2 - 1);
        // Only pair columns that receive a value stretch.
        grid->setColumnStretch(pair * 2 + 1, 1);
        // The first value under a caption is kept, across every group this view builds.
        if (!values_.contains(caption))
            values_.insert(caption, v);
    });
    return box;
}

QString SheetView::value(const QString &caption) const
{
    const QLabel *l = values_.value(caption);
    return l ? l->text() : QString();
}

} // namespace corvane::ui
