#pragma once

#include "ui/FieldBinding.h"

#include <QSpinBox>

namespace corvane::ui {

// A whole-number field stepped by its arrows (or the Up and Down keys, the
// wheel, Page Up and Page Down), bound to an integer field of the current
// record: a count of notes, a number of copies. The value stays within its
// range whatever is typed or stepped; a step puts the record in editing like
// any bound widget. Typing takes digits only; `arrowsOnly` refuses typing
// altogether, the count then moving by its arrows alone.
//
//   auto *b20 = new ui::FieldStepper(slips, "B20", 0, 300, this);
class FieldStepper : public QSpinBox {
    Q_OBJECT
public:
    FieldStepper(data::Table *table, const QString &field, int minimum, int maximum,
                 QWidget *parent = nullptr);

    void setArrowsOnly(bool on);
    void setReadOnly(bool readOnly);
    FieldBinding &binding() { return *binding_; }

private:
    void refresh();

    FieldBinding *binding_;
};

} // namespace corvane::ui
