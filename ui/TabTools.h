#pragma once

#include "data/ColumnSet.h"
#include "ui/DataGrid.h"

#include <QObject>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace corvane::ui {

class ListWindow;

// A tab of a list window that is more than a plain grid (the ledger's
// pointing): rows of its own controls and buttons over the grid or under it,
// and rows ticked by a click on a cell or by the space bar. Made once the tab
// exists (ListWindow::addTab), as a child of the window:
//
//   const int tab = addTab(" Pointage des écritures ", rapproche, ui::TabTools::columns(...), "écriture",
//   "écritures"); auto *tools = new ui::TabTools(*this, tab); QHBoxLayout *row = tools->addRowAbove();
//   tools->addButton(row, "&Pointer", [this] { pointer(); });
//   tools->setTick([this] { basculer(); });   // the cursor is on the row ticked
//   // in counted(): tools->follow(count);
class TabTools : public QObject {
    Q_OBJECT
public:
    TabTools(ListWindow &window, int tab);
    int tab() const { return tab_; }

    // Grid columns from a column set, as the described tabs get them.
    static QList<GridColumn> columns(const data::ColumnSet &set, const data::TableDef &def,
                                     const QFontMetrics &metrics);

    // A new row of controls over the grid (under the count's band), or
    // under it; rows come in the order they are asked for.
    QHBoxLayout *addRowAbove();
    QHBoxLayout *addRowBelow();
    // A line of text (an explanation, a result) over or under the grid.
    QWidget *addAbove(QWidget *widget);
    QWidget *addBelow(QWidget *widget);

    struct ButtonRule {
        bool needsRows = true; // enabled only while the grid shows rows
        bool changes = true;   // disabled under the view-only right
    };
    // A push button placed in `row`, running `action` on a click.
    QPushButton *addButton(QHBoxLayout *row, const QString &text, std::function<void()> action,
                           ButtonRule rule);
    QPushButton *addButton(QHBoxLayout *row, const QString &text, std::function<void()> action)
    {
        return addButton(row, text, std::move(action), ButtonRule{});
    }

    // A click on a cell, or the space bar in the grid, runs `tick` with the
    // cursor on that row; never under the view-only right.
    void setTick(std::function<void()> tick) { tick_ = std::move(tick); }

    // Enables the tab's buttons for `count` rows and the window's rights:
    // call it from the window's counted().
    void follow(int count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    QBoxLayout *pageLayout() const;

    ListWindow &window_;
    int tab_;
    DataGrid *grid_;
    int aboveRows_ = 0;
    std::function<void()> tick_;
    QList<std::pair<QPushButton *, ButtonRule>> buttons_;
};

} // namespace corvane::ui
