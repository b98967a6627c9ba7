/*
 * Adds rows of controls and buttons around the grid of one ListWindow tab, and turns a cell click
 * or the space bar into the tick callback. The object is a child of the window and watches the
 * grid through an event filter. Rows and widgets go into the box layout of the grid's parent page,
 * and aboveRows_ keeps those over the grid in the order they are asked for. Buttons are kept with
 * their ButtonRule so that follow() can set them again as the count and rights change.
 */
#include "ui/TabTools.h"

#include "ui/ListWindow.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace corvane::ui {

TabTools::TabTools(ListWindow &window, int tab)
    : QObject(&window)
    , window_(window)
    , tab_(tab)
    , grid_(window.grid(tab))
{
    grid_->installEventFilter(this);
    // Sorting by the titles would move the row under the officer's click.
    grid_->setSortable(false);
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            tick();
    });
}

QList<GridColumn> TabTools::columns(const data::ColumnSet &set, const data::TableDef &def,
                                    const QFontMetrics &metrics)
{
    QList<GridColumn> columns;
    for (const data::ListColumn &c : set)
        columns.append({c.field, data::columnTitle(c, def),
                        data::columnChars(c, def) * metrics.averageCharWidth() + 10,
                        data::columnAlignment(c, def)});
    return columns;
}

QBoxLayout *TabTools::pageLayout() const
{
    return qobject_cast<QBoxLayout *>(grid_->parentWidget()->layout());
}

QHBoxLayout *TabTools::addRowAbove()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    QBoxLayout *page = pageLayout();
    // After the count's band and the rows already placed, before the grid.
    page->insertLayout(1 + aboveRows_++, row);
    return row;
}

QHBoxLayout *TabTools::addRowBelow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    pageLayout()->addLayout(row);
    return row;
}

QWidget *TabTools::addAbove(QWidget *widget)
{
    widget->setParent(grid_->parentWidget());
    pageLayout()->insertWidget(1 + aboveRows_++, widget);
    return widget;
}

QWidget *TabTools::addBelow(QWidget *widget)
{
    widget->setParent(grid_->parentWidget());
    pageLayout()->addWidget(widget);
    return widget;
}

QPushButton *TabTools::addButton(QHBoxLayout *row, const QString &text, std::function<void()> action,
                                 ButtonRule rule)
{
    auto *button = new QPushButton(text, grid_->parentWidget());
    row->addWidget(button);
    // The action is moved into the lambda, and this object is the connection's context, so the
    // link ends with it.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    buttons_.append({button, rule});
    return button;
}

void TabTools::follow(int count)
{
    for (const auto &[button, rule] : std::as_const(buttons_))
        button->setEnabled((!rule.needsRows || count > 0) && (!rule.changes || !window_.viewOnly()));
}

void TabTools::tick()
{
    if (!tick_ || window_.viewOnly() || window_.currentTab() != tab_)
        return;
    data::Table *t = grid_->table();
    if (!t || !t->isActive() || t->isEmpty())
        return;
    tick_();
}

bool TabTools::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The plain space bar is consumed so the grid does not also act on it; with a modifier
        // held it passes through.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            tick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane::ui
