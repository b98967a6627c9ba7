/*
 * A two-list panel: on the left every row that desc_.rows() gives, each with a check box, on the
 * right the texts of the ticked ones. A tick or untick, by the user through itemChanged or by code
 * through setChecked, goes through apply(). apply() asks desc_.refusal, runs desc_.rule in a
 * session transaction under attempt(), and only then updates rows_ and the right list, calling
 * desc_.changed afterwards. applying_ marks check states set by code so that itemChanged ignores
 * them, and locked_ refuses every change.
 */
#include "ui/CheckPanel.h"

#include "data/Session.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace corvane::ui {

CheckPanel::CheckPanel(data::Session &session, Description desc, QWidget *parent)
    : QWidget(parent)
    , session_(session)
    , desc_(std::move(desc))
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(desc_.title, this);
    auto *chosenTitle = new QLabel(desc_.chosenTitle, this);
    QFont bold = chosenTitle->font();
    bold.setBold(true);
    chosenTitle->setFont(bold);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CheckList"));
    chosen_ = new QListWidget(this);
    chosen_->setObjectName(QStringLiteral("Liste"));
    chosen_->setFocusPolicy(Qt::NoFocus);
    chosen_->setSelectionMode(QAbstractItemView::NoSelection);
    sort_ = new QPushButton(desc_.sortText, this);
    sort_->setObjectName(QStringLiteral("Trier"));
    title->setBuddy(list_);
    layout->addWidget(title, 0, 0);
    layout->addWidget(chosenTitle, 0, 1);
    layout->addWidget(list_, 1, 0);
    layout->addWidget(chosen_, 1, 1);
    layout->addWidget(sort_, 2, 1, Qt::AlignRight);
    connect(list_, &QListWidget::itemChanged, this, &CheckPanel::itemChanged);
    // Sorted once: rows ticked afterwards go to the end.
    connect(sort_, &QPushButton::clicked, this, [this] { chosen_->sortItems(); });
}

void CheckPanel::refill()
{
    rows_.clear();
    // Cleared first, so when rows() fails (attempt shows why) the panel is left empty rather than
    // stale.
    attempt(this, [&] { rows_ = desc_.rows(); });
    // Filling fires no itemChanged, so building the lists runs no rule.
    const QSignalBlocker block(list_);
    list_->clear();
    chosen_->clear();
    for (int k = 0; k < int(rows_.size()); ++k) {
        auto *item = new QListWidgetItem(rows_[k].text, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        showRow(k);
        // The right list starts in row order; it is sorted only on the button.
        if (rows_[k].checked)
            chosen_->addItem(rows_[k].text);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void CheckPanel::setLocked(bool locked)
{
    locked_ = locked;
    list_->setEnabled(!locked);
    sort_->setEnabled(!locked);
}

int CheckPanel::rowCount() const
{
    return int(rows_.size());
}

QStringList CheckPanel::chosenTexts() const
{
    QStringList texts;
    for (int k = 0; k < chosen_->count(); ++k)
        texts << chosen_->item(k)->text();
    return texts;
}

bool CheckPanel::setChecked(int index, bool checked)
{
    // Out of range, or already in that state: false without calling the rule.
    if (index < 0 || index >= rowCount() || rows_[index].checked == checked)
        return false;
    return apply(index, checked);
}

void CheckPanel::itemChanged(QListWidgetItem *item)
{
    if (applying_)
        return;
    const int index = list_->row(item);
    if (index < 0 || index >= rowCount())
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (checked != rows_[index].checked)
        apply(index, checked);
}

bool CheckPanel::apply(int index, bool checked)
{
    // The row shows what is stored whatever happens below.
    struct Shown {
        CheckPanel *panel;
        int index;
        ~Shown()
        {
            if (index < panel->rowCount())
                panel->showRow(index);
        }
    };
    if (locked_)
        return false;
    Shown shown{this, index};
    const QString refusal = desc_.refusal ? desc_.refusal() : QString();
    if (!refusal.isEmpty()) {
        Messages::warning(refusal, this);
        return false;
    }
    bool found = true;
    const bool done = attempt(this, [&] {
        data::Session::Transaction tx(session_);
        // The rule returns false when the row is no longer found.
        found = desc_.rule(rows_[index], checked);
        tx.commit();
    });
    if (!done)
        return false;
    if (!found) {
        // Changed elsewhere meanwhile: show what is stored now.
        shown.index = rowCount();
        refill();
        if (desc_.changed)
            desc_.changed();
        return false;
    }
    rows_[index].checked = checked;
    const QString text = rows_[index].text;
    if (checked) {
        chosen_->addItem(text);
    } else {
        // The first exact match is removed, so with two rows of the same text only one leaves the
        // right list.
        const QList<QListWidgetItem *> same = chosen_->findItems(text, Qt::MatchExactly);
        if (!same.isEmpty())
            delete chosen_->takeItem(chosen_->row(same.first()));
    }
    if (desc_.changed)
        desc_.changed();
    return true;
}

void CheckPanel::showRow(int index)
{
    // The previous flag is restored rather than cleared, so a call from within apply or refill
    // leaves applying_ as it was.
    const bool wasApplying = applying_;
    applying_ = true;
    if (QListWidgetItem *item = list_->item(index))
        item->setCheckState(rows_[index].checked ? Qt::Checked : Qt::Unchecked);
    applying_ = wasApplying;
}

} // namespace corvane::ui
