#pragma once

#include "ui/FieldBinding.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace corvane::ui {

// A date bound to a field: the date shows as "dd/MM/yyyy" in a box that
// refuses typing; the button beside it, or a double click on the box, opens
// the date picker on the field's date (when empty, on the window's starting
// date, today unless set) and stores the chosen date, putting the record in
// editing. Read-only mode disables the button and the double click.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    QLineEdit *edit_;
    QToolButton *button_;
    FieldBinding *binding_;
    std::function<QDate()> pickerStart_;
};

} // namespace corvane::ui
