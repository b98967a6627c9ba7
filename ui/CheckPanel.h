#pragma once

#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace corvane::data {
class Session;
}

namespace corvane::ui {

// One checkable row of a CheckPanel: its text, whether it is ticked, and
// what the rule needs to find its record again.
struct CheckRow {
    QString text;
    bool checked = false;
    QVariant key;
};

// A list of checkable rows fed by a query, where each tick is a write: the
// receipts put on a deposit slip. Beside it, the list of the rows ticked
// (in the order they were ticked, or sorted once by "Trier").
//  - `rows` gives the rows (refill() asks it again);
//  - `refusal`, asked before each tick or untick: a text refuses it as a
//    warning and the row goes back as it was;
//  - `rule` runs inside one transaction of `session`: it writes the tick
//    and answers false when the row's record is no longer there (the rows
//    are then read again); a store error or a refusal it throws rolls the
//    transaction back, is shown, and the row goes back as it was;
//  - `changed` runs after each tick written: where totals follow.
// A click on the box or the space bar ticks the current row.
class CheckPanel : public QWidget {
    Q_OBJECT
public:
    struct Description {
        QString title;       // over the checkable rows
        QString chosenTitle; // over the rows ticked (shown bold)
        QString sortText = QStringLiteral("Trier par ordre alphabétique");
        std::function<std::vector<CheckRow>()> rows = {};
        std::function<QString()> refusal = {};
        std::function<bool(const CheckRow &, bool checked)> rule = {};
        std::function<void()> changed = {};
    };

    CheckPanel(data::Session &session, Description desc, QWidget *parent = nullptr);

    // Reads the rows again; the ticked list follows them.
    void refill();
    // A locked panel shows its rows and takes no tick (a slip handed in).
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }

    // Ticks or unticks the row at `index` as a click does; false when the
    // tick was refused or failed.
    bool setChecked(int index, bool checked);
    // The rows as shown, and the texts of the ticked list.
    int rowCount() const;
    const CheckRow &row(int index) const { return rows_.at(index); }
    QStringList chosenTexts() const;

    QListWidget *list() const { return list_; }
    QListWidget *chosenList() const { return chosen_; }
    QPushButton *sortButton() const { return sort_; }

private:
    void itemChanged(QListWidgetItem *item);
    bool apply(int index, bool checked);
    void showRow(int index);

    data::Session &session_;
    Description desc_;
    std::vector<CheckRow> rows_;
    QListWidget *list_;
    QListWidget *chosen_;
    QPushButton *sort_;
    bool locked_ = false;
    bool applying_ = false;
};

} // namespace corvane::ui
