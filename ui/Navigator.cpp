/*
 * A row of tool buttons that moves through, edits, posts and refreshes a data::Table. The
 * constructor builds one button per entry of Infos and keeps it in buttons_ at the slot given by
 * its flag's bit position; visibility comes from a NavButtons mask, enablement from updateButtons,
 * which reruns whenever the bound table signals a state, current-record or layout change. A click
 * goes through run, which acts on the table and shows store errors, then refreshes the buttons and
 * emits clicked. setTable can move the row to another table at any time.
 */
#include "ui/Navigator.h"

#include "data/StoreError.h"
#include "ui/Icons.h"
#include "ui/Messages.h"
#include "ui/Posting.h"

#include <QHBoxLayout>

#include <bit>

namespace corvane::ui {

using data::Table;

namespace {

struct ButtonInfo {
    NavButton button;
    Icon icon;
    const char *name;
    const char *text;
    const char *hint;
};

// One entry per button, left to right; name forms the object name ("NavFirst"), text the label
// shown in text styles and its Alt key, hint the default tooltip.
constexpr ButtonInfo Infos[] = {
    {NavButton::First, Icon::First, "First", "Premier", "Premier enregistrement"},
    {NavButton::Prior, Icon::Prior, "Prior", "Précédent", "Enregistrement précédent"},
    {NavButton::Next, Icon::Next, "Next", "Suivant", "Enregistrement suivant"},
    {NavButton::Last, Icon::Last, "Last", "Dernier", "Dernier enregistrement"},
    {NavButton::Insert, Icon::Insert, "Insert", "Insérer", "Insérer un enregistrement"},
    {NavButton::Delete, Icon::Delete, "Delete", "Supprimer", "Supprimer l'enregistrement"},
    // Alt+M, Alt+V and Alt+A edit, post and cancel from the keyboard (a
    // hidden or disabled button takes no key).
    {NavButton::Edit, Icon::Edit, "Edit", "&Modifier", "Modifier l'enregistrement"},
    {NavButton::Post, Icon::Post, "Post", "&Valider", "Valider la modification"},
    {NavButton::Cancel, Icon::Cancel, "Cancel", "&Annuler", "Annuler la modification"},
    {NavButton::Refresh, Icon::Refresh, "Refresh", "Rafraîchir", "Rafraîchir les données"},
};

int slot(NavButton b)
{
    // The index of the lowest set bit: a flag of value 0x10 lands in slot 4, so the slot is only
    // meaningful for a one-bit value.
    return std::countr_zero(unsigned(b));
}

} // namespace

Navigator::Navigator(Table *table, NavButtons visible, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonInfo &info : Infos) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Nav") + QLatin1String(info.name));
        b->setIcon(icon(info.icon));
        b->setText(QString::fromUtf8(info.text));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setToolTip(QString::fromUtf8(info.hint));
        b->setAutoRaise(true);
        // Clicking leaves the keyboard focus where it was, such as in a grid.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(22, 22));
        const NavButton which = info.button;
        // which is copied into the lambda, so each button runs its own action.
        connect(b, &QToolButton::clicked, this, [this, which] { run(which); });
        buttons_[slot(which)] = b;
        layout->addWidget(b);
    }
    // Visibility first; setTable then sets every button's enablement through updateButtons.
    setVisibleButtons(visible);
    setTable(table);
}

void Navigator::setTable(Table *table)
{
    // The previous table's signals no longer reach this row.
    for (const auto &c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    table_ = table;
    if (table) {
        connections_ << connect(table, &Table::stateChanged, this, &Navigator::updateButtons)
                     << connect(table, &Table::currentChanged, this, &Navigator::updateButtons)
                     << connect(table, &Table::layoutChanged, this, &Navigator::updateButtons)
                     << connect(table, &QObject::destroyed, this, &Navigator::updateButtons,
                                Qt::QueuedConnection);
    }
    // With a null table every button ends disabled.
    updateButtons();
}

void Navigator::setVisibleButtons(NavButtons buttons)
{
    visible_ = buttons;
    // A hidden button stays in buttons_, so button(), setHint() and click() still reach it.
    for (const ButtonInfo &info : Infos)
        buttons_[slot(info.button)]->setVisible(buttons.testFlag(info.button));
}

void Navigator::setHint(NavButton button, const QString &hint)
{
    buttons_[slot(button)]->setToolTip(hint);
}

QString Navigator::defaultHint(NavButton button)
{
    for (const ButtonInfo &info : Infos) {
        if (info.button == button)
            return QString::fromUtf8(info.hint);
    }
    // A value matching no entry gives an empty hint.
    return {};
}

QToolButton *Navigator::button(NavButton button) const
{
    return buttons_[slot(button)];
}

void Navigator::setIconSize(const QSize &size)
{
    for (QToolButton *b : buttons_)
        b->setIconSize(size);
}

void Navigator::setButtonStyle(Qt::ToolButtonStyle style)
{
    for (QToolButton *b : buttons_) {
        b->setToolButtonStyle(style);
        // Text styles get at least 64 pixels per button; icon-only lets each shrink to its icon.
        b->setMinimumWidth(style == Qt::ToolButtonIconOnly ? 0 : 64);
    }
}

void Navigator::click(NavButton button)
{
    // A disabled button does nothing here, as a mouse click on it would.
    if (buttons_[slot(button)]->isEnabled())
        run(button);
}

void Navigator::updateButtons()
{
    const Table *t = table_;
    const bool active = t && t->isActive();
    const bool editing = active && t->isEditing();
    const bool browsing = active && !editing;
    const int count = active ? t->recordCount() : 0;
    // Example: with count 5, recNo 5 turns Next and Last off and First and Prior on, recNo 1 the
    // reverse, and recNo 0 all four off.
    const int recNo = active ? t->recNo() : 0;
    auto set = [this](NavButton b, bool on) { buttons_[slot(b)]->setEnabled(on); };
    set(NavButton::First, browsing && recNo > 1);
    set(NavButton::Prior, browsing && recNo > 1);
    set(NavButton::Next, browsing && recNo > 0 && recNo < count);
    set(NavButton::Last, browsing && recNo > 0 && recNo < count);
    set(NavButton::Insert, browsing);
    set(NavButton::Delete, browsing && count > 0);
    set(NavButton::Edit, browsing && count > 0);
    set(NavButton::Post, editing);
    set(NavButton::Cancel, editing);
    set(NavButton::Refresh, browsing);
}

void Navigator::run(NavButton button)
{
    Table *t = table_;
    // A click while the table is closed or unset does nothing and emits nothing.
    if (!t || !t->isActive())
        return;
    try {
        switch (button) {
        case NavButton::First:
            t->first();
            break;
        case NavButton::Prior:
            t->prior();
            break;
        case NavButton::Next:
            t->next();
            break;
        case NavButton::Last:
            t->last();
            break;
        case NavButton::Insert:
            t->insert();
            break;
        case NavButton::Delete:
            // Default Non, so Enter keeps the record.
            if (Messages::confirm(QStringLiteral("Supprimer l'enregistrement ?"), window(), Button::No))
                t->remove();
            break;
        case NavButton::Edit:
            t->edit();
            break;
        case NavButton::Post:
            postRecord(*t, window());
            break;
        case NavButton::Cancel:
            t->cancel();
            break;
        case NavButton::Refresh:
            t->refresh();
            break;
        }
    } catch (const data::Aborted &) {
        // A rule of the window refused; it said why if it wanted to.
    } catch (const data::StoreError &e) {
        Messages::error(e.message(), window());
    }
    // Reached whether the action succeeded, was refused or failed; clicked is emitted in each
    // case, including a delete answered Non.
    updateButtons();
    emit clicked(button);
}

} // namespace corvane::ui
