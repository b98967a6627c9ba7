/*
 * Builds a modal record window around a shared table: a tool bar with the navigator and "Nouveau",
 * and a body where fields go either as labelled rows or as stacked panels. The table's state,
 * current and field signals drive updateState() and the subclass's virtual reactions. The show
 * entries run fillLists() and prepare(), then open the table and append or catch up, and only then
 * show; the new record's focus waits for showEvent(). Hooks placed by the window are owned in
 * hooks_ and cleared in done().
 */
#include "ui/RecordWindow.h"

#include "data/ModuleData.h"
#include "ui/Attempt.h"
#include "ui/Modal.h"
#include "ui/Posting.h"

#include "ui/ChoiceComboBox.h"
#include "ui/FieldEdits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace corvane::ui {

using data::Table;

// Delegates to the table constructor, then rebuilds the form with the module so that its choice
// lists can draw on the module's reference lists.
RecordWindow::RecordWindow(data::ModuleData &md, const QString &component, QWidget *parent)
    : RecordWindow(md.table(component), parent)
{
    form_ = Form(table_, &md);
    modules_ = &md;
}

const data::Parametres &RecordWindow::settings() const
{
    // A window made on a bare table falls back to the global settings.
    return modules_ ? modules_->parametres() : data::parametres();
}

RecordWindow::RecordWindow(Table *table, QWidget *parent)
    : BaseWindow(parent)
    , table_(table)
    , form_(table)
{
    setStatusDuration(1000);

    navigator_ = new Navigator(table, EditButtons, this);
    navigator_->setIconSize(QSize(26, 26));
    navigator_->setButtonStyle(Qt::ToolButtonTextUnderIcon);
    navigator_->setHint(NavButton::Edit, QStringLiteral("Modifier la fiche"));
    navigator_->setHint(NavButton::Post, QStringLiteral("Valider les modifications"));
    navigator_->setHint(NavButton::Cancel, QStringLiteral("Annuler les modifications"));
    insertToolButton(navigator_);
    new_ = makeToolButton(QStringLiteral("&Nouveau"), icon(Icon::Add), QStringLiteral("Nouvelle fiche"));
    new_->setObjectName(QStringLiteral("Nouveau"));
    insertToolButton(new_);
    connect(new_, &QToolButton::clicked, this, [this] { newRecord(); });

    body_ = new QWidget(this);
    mainLayout()->insertWidget(1, body_, 1);

    if (table) {
        // The buttons are updated before the subclass reacts to the new state.
        connect(table, &Table::stateChanged, this, [this](Table::State s) {
            updateState();
            tableStateChanged(s);
        });
        connect(table, &Table::currentChanged, this, [this] { currentRecordChanged(); });
        connect(table, &Table::fieldChanged, this, [this](int index) { fieldChanged(index); });
    }
    // This also runs with no table; the quit button is then enabled and Nouveau is not.
    updateState();
}

RecordWindow::~RecordWindow() = default;

void RecordWindow::addRow(const QString &label, QWidget *field)
{
    if (!rows_) {
        rows_ = new QFormLayout(body_);
        rows_->setContentsMargins(12, 10, 12, 10);
        rows_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    rows_->addRow(label, field);
}

void RecordWindow::addRow(QWidget *wide)
{
    // With no form layout yet, the labelled overload creates it, using an empty label.
    if (!rows_)
        addRow(QString(), wide);
    else
        rows_->addRow(wide);
}

QWidget *RecordWindow::addGroup(const FormGroup &group)
{
    return addPanel(form_.group(group, body_));
}

QWidget *RecordWindow::addTable(const FormTable &table)
{
    return addPanel(form_.table(table, body_));
}

QWidget *RecordWindow::addPanel(QWidget *panel)
{
    if (!groups_) {
        groups_ = new QVBoxLayout(body_);
        groups_->setContentsMargins(10, 8, 10, 4);
        groups_->setSpacing(8);
        // The stretch stays last: each panel is inserted before it, so panels stack from the top
        // in call order. With two panels count() is 3, and the third goes at index 2.
        groups_->addStretch(1);
    }
    panel->setParent(body_);
    groups_->insertWidget(groups_->count() - 1, panel);
    return panel;
}

void RecordWindow::fillLists()
{
    // A list that cannot be read is left as it was; the record still shows.
    attempt(parentWidget(), [&] { form_.fillLists(); });
}

void RecordWindow::placeHook(Table::Event event, Table::Hook hook)
{
    // On a window with no table, the hook is dropped.
    if (!table_)
        return;
    hooks_.push_back(std::make_unique<data::HookGuard>(*table_, event, std::move(hook)));
}

void RecordWindow::removeHooks()
{
    hooks_.clear();
}

int RecordWindow::showOnNew()
{
    fillLists();
    prepare();
    // Any failure that attempt() reports returns Rejected without showing the window.
    if (table_ && !attempt(parentWidget(), [&] {
            table_->open();
            try {
                table_->append();
            } catch (const data::Aborted &) {
                // A rule that stopped the new record quietly still shows the window.
            }
        }))
        return QDialog::Rejected;
    // Focus is set from showEvent(), once the window is shown.
    focusOnShow_ = true;
    return showModal();
}

int RecordWindow::showOnCurrent()
{
    fillLists();
    prepare();
    if (table_ && !attempt(parentWidget(), [&] {
            table_->open();
            table_->catchUp();
        }))
        return QDialog::Rejected;
    return showModal();
}

bool RecordWindow::post()
{
    return !table_ || postRecord(*table_, this);
}

void RecordWindow::newRecord()
{
    if (!table_ || !table_->isActive() || table_->isEditing())
        return;
    // Focus moves only when the append worked and left the table in editing.
    if (attempt(this, [&] { table_->append(); }) && table_->isEditing())
        focusNewRecord();
}

QWidget *RecordWindow::firstEditableField() const
{
    // Walks the Tab chain from body_, stopping when it comes back to body_ or leaves body_'s
    // descendants.
    for (QWidget *w = body_->nextInFocusChain(); w && w != body_ && body_->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(body_))
            continue;
        // A combo box's own line edit is reached through its box.
        QWidget *field = w;
        if (auto *box = qobject_cast<QComboBox *>(w->parentWidget()); box && box->lineEdit() == w)
            field = box;
        if (auto *choice = qobject_cast<ChoiceComboBox *>(field); choice && choice->isReadOnly())
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(field); line && line->isReadOnly())
            continue;
        if (auto *text = qobject_cast<QPlainTextEdit *>(field); text && text->isReadOnly())
            continue;
        if (auto *check = qobject_cast<FieldCheckBox *>(field); check && check->isReadOnly())
            continue;
        // Returns the widget reached, so a combo box's own line edit gets the focus, not the box.
        return w;
    }
    return nullptr;
}

void RecordWindow::focusNewRecord()
{
    if (QWidget *w = firstEditableField())
        w->setFocus(Qt::TabFocusReason);
}

void RecordWindow::showEvent(QShowEvent *event)
{
    BaseWindow::showEvent(event);
    if (focusOnShow_) {
        // Cleared first, so a later showing does not move the focus again.
        focusOnShow_ = false;
        focusNewRecord();
    }
}

void RecordWindow::updateState()
{
    const bool browsing = !table_ || !table_->isEditing();
    quitButton()->setEnabled(browsing);
    new_->setEnabled(browsing && table_ && table_->isActive());
}

void RecordWindow::done(int result)
{
    // The window's rules leave the shared table with it.
    removeHooks();
    BaseWindow::done(result);
}

} // namespace corvane::ui
