#include "ui/FieldStepper.h"

#include <QLineEdit>

namespace corvane::ui {

FieldStepper::FieldStepper(data::Table *table, const QString &field, int minimum, int maximum,
                           QWidget *parent)
    : QSpinBox(parent)
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    setObjectName(field);
    setRange(minimum, maximum);
    setAccelerated(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A value is written once it is a number of the range: each step, and
    // the typing as it goes (the spin box takes nothing else).
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (!binding_->write(value))
            refresh();
    });
    refresh();
}

void FieldStepper::setArrowsOnly(bool on)
{
    lineEdit()->setReadOnly(on);
}

void FieldStepper::setReadOnly(bool readOnly)
{
    binding_->setReadOnly(readOnly);
    QSpinBox::setReadOnly(readOnly);
}

void FieldStepper::refresh()
{
    const QSignalBlocker block(this);
    setValue(binding_->hasRecord() ? int(binding_->value().toLongLong()) : minimum());
}

} // namespace corvane::ui
