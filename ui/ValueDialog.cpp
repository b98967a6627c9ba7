/*
 * Builds a dialog over a ValueForm: field groups and panels stack in a vertical layout above a
 * stretch, and a button row ends with "&Fermer", which rejects. Action buttons are inserted before
 * it and kept in actions_, so setViewOnly can switch them together. refuse reports an error and
 * moves the focus to the field concerned.
 */
#include "ui/ValueDialog.h"

#include "ui/Fields.h"
#include "ui/Help.h"
#include "ui/Messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::ui {

ValueDialog::ValueDialog(data::ModuleData &md, const data::TableDef &def, QWidget *parent)
    : QDialog(parent)
    , values_(md, def)
{
    auto *main = new QVBoxLayout(this);
    groups_ = new QVBoxLayout;
    main->addLayout(groups_);
    main->addStretch(1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    close_ = new QPushButton(QStringLiteral("&Fermer"), this);
    close_->setObjectName(QStringLiteral("Fermer"));
    // Not auto-default, so Enter in a field does not press "&Fermer".
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    buttons_->addWidget(close_);
    main->addLayout(buttons_);
}

QWidget *ValueDialog::addGroup(const FormGroup &group)
{
    QWidget *w = values_.group(group, this);
    groups_->addWidget(w);
    return w;
}

void ValueDialog::addPanel(QWidget *panel)
{
    groups_->addWidget(panel);
}

QPushButton *ValueDialog::addAction(const QString &text, std::function<void()> action)
{
    auto *b = new QPushButton(text, this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    // count()-1 is the place of "&Fermer": with the stretch, one action and "&Fermer", the new
    // button goes to index 2.
    buttons_->insertWidget(buttons_->count() - 1, b);
    actions_.append(b);
    return b;
}

void ValueDialog::setViewOnly(bool viewOnly)
{
    for (QPushButton *b : actions_)
        b->setEnabled(!viewOnly);
}

void ValueDialog::refuse(const QString &message, const QString &field, QWidget *widget)
{
    Messages::error(message, this);
    QWidget *target = form().widget(field);
    if (!target)
        target = widget;
    // A date field takes the focus on its inner line edit.
    if (auto *date = qobject_cast<FieldDateEdit *>(target))
        target = date->lineEdit();
    if (target)
        target->setFocus();
}

void ValueDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelp(helpContext_, this);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace corvane::ui
