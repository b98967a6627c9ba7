/*
 * A labelled read-only path field with a "..." button beside it, plus an empty vertical layout
 * where the owning window adds its own lines. The field and the button both lead to the single
 * onChoose callback, which the owner sets; until then the button does nothing and the field acts
 * as a plain read-only line edit.
 */
#include "core/backup/FolderPanel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::core {

FolderPanel::FolderPanel(const QString &title, QWidget *parent)
    : QWidget(parent)
    , field_(new QLineEdit(this))
    , choose_(new QToolButton(this))
    , lines_(new QVBoxLayout)
{
    auto *label = new QLabel(title, this);
    // The buddy lets the label's mnemonic move the focus to the field.
    label->setBuddy(field_);
    field_->setObjectName(QStringLiteral("Repertoire"));
    field_->setReadOnly(true);
    field_->setMinimumWidth(420);
    // The panel filters its own field's events so that a click or Enter opens the chooser.
    field_->installEventFilter(this);
    choose_->setObjectName(QStringLiteral("ChoixRepertoire"));
    choose_->setText(QStringLiteral("..."));
    choose_->setToolTip(QStringLiteral("Choisir un répertoire"));
    connect(choose_, &QToolButton::clicked, this, [this] {
        if (onChoose)
            onChoose();
    });

    auto *row = new QHBoxLayout;
    row->addWidget(field_, 1);
    row->addWidget(choose_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addLayout(lines_);
    layout->addStretch(1);
}

void FolderPanel::setFolder(const QString &folder)
{
    field_->setText(QDir::toNativeSeparators(folder));
}

bool FolderPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The field shows the folder; it is changed through the chooser only.
    if (watched == field_ && onChoose) {
        if (event->type() == QEvent::MouseButtonRelease) {
            onChoose();
            // The release is consumed so the line edit does not handle it; a key press is passed
            // on after onChoose has run.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                onChoose();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane::core
