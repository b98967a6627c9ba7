#pragma once

#include "ui/FieldBinding.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>

namespace corvane::ui {

// A date bound to a field: the date shows as "dd/MM/yyyy" in a box where it
// is typed ("12/03/2025", "12032025", "12.3.25"): the first key puts the
// record in editing, and the date is taken on leaving the box, on Enter and
// before the post, with the picker's checks and messages; a date refused
// leaves the box as it was before the typing, and an emptied box empties the
// date. The button beside it, a double click on the box, F4 or Alt+Down open
// the date picker on the field's date (when empty, on the window's starting
// date, today unless set) and store the chosen date. Read-only mode refuses
// typing and disables the button and the double click.
class FieldDateEdit : public QWidget {
    Q_OBJECT
public:
    FieldDateEdit(data::Table *table, const QString &field, QWidget *parent = nullptr);

    // Where the picker opens while the field is empty, asked each time it
    // opens; an empty function (or an invalid date) means today.
    void setPickerStart(std::function<QDate()> start);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return binding_->isReadOnly(); }
    QLineEdit *lineEdit() const { return edit_; }
    QToolButton *button() const { return button_; }
    FieldBinding &binding() { return *binding_; }

public slots:
    // Opens the date picker; true when a date was chosen and stored.
    bool chooseDate();

signals:
    // The picker closed, a date chosen and stored or not.
    void pickerClosed(bool chosen);
    // A typed date was taken and stored.
    void dateTyped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void typed();
    // Takes the text typed since the last refresh; false when it was refused
    // (the officer was told, and the box shows the stored date again).
    bool settleTyping();

    QLineEdit *edit_;
    QToolButton *button_;
    FieldBinding *binding_;
    std::function<QDate()> pickerStart_;
    bool typing_ = false;
    std::unique_ptr<data::HookGuard> postGuard_;
};

} // namespace corvane::ui
