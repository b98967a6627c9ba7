#pragma once

#include "ui/FieldBinding.h"

#include <QLineEdit>

namespace corvane::ui {

// A telephone number bound to its field, typed through the mask
// "00-00-00-00-00" (five pairs of digits) and stored with its "-"
// separators; a number typed without a digit is no number. A stored number
// that does not fit the mask (a foreign one) shows as it is until retyped.
class PhoneEdit : public QLineEdit {
    Q_OBJECT
public:
    PhoneEdit(data::Table *table, const QString &field, QWidget *parent = nullptr);
    FieldBinding &binding() { return *binding_; }

private:
    void refresh();
    void edited();

    FieldBinding *binding_;
};

} // namespace corvane::ui
