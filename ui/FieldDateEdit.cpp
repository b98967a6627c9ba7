#include "ui/FieldDateEdit.h"

#include "ui/Icons.h"
#include "ui/TDateForm.h"

#include <QEvent>
#include <QHBoxLayout>

namespace corvane::ui {

FieldDateEdit::FieldDateEdit(data::Table *table, const QString &field, QWidget *parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , button_(new QToolButton(this))
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    edit_->setReadOnly(true);
    edit_->setInputMask(QString());
    edit_->installEventFilter(this);
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    button_->setIcon(icon(Icon::Calendar));
    button_->setToolTip(QStringLiteral("Choisir une date"));
    button_->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, &FieldDateEdit::chooseDate);
    refresh();
}

void FieldDateEdit::setReadOnly(bool readOnly)
{
    binding_->setReadOnly(readOnly);
    button_->setEnabled(!readOnly);
}

void FieldDateEdit::setPickerStart(std::function<QDate()> start)
{
    pickerStart_ = std::move(start);
}

bool FieldDateEdit::chooseDate()
{
    const data::Table *t = binding_->table();
    // Nothing to date without a record.
    if (isReadOnly() || !t || !t->isActive() || (!t->isEditing() && t->isEmpty()))
        return false;
    QDate start = binding_->value().toDate();
    if (!start.isValid() && pickerStart_)
        start = pickerStart_();
    const auto chosen = TDateForm::choose(start, this);
    const bool stored = chosen && binding_->write(*chosen);
    if (stored)
        refresh();
    emit pickerClosed(stored);
    return stored;
}

bool FieldDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && event->type() == QEvent::MouseButtonDblClick) {
        chooseDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FieldDateEdit::refresh()
{
    edit_->setText(binding_->displayText());
}

} // namespace corvane::ui
