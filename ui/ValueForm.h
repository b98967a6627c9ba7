#pragma once

#include "data/Table.h"
#include "ui/Form.h"

#include <QVariant>

#include <memory>

namespace corvane::data {
class ModuleData;
struct TableDef;
} // namespace corvane::data

namespace corvane::ui {

// A form over plain values rather than over a stored table: a dialog whose
// fields belong to no table (a transfer between accounts, a series of
// entries to generate) describes them as a table is described (a
// data::TableBuilder: types, sizes, labels, `noSemicolon`, `required`) and
// gets the kit's bound widgets, filters and checks for them. The values live
// in a one-record table of the connection only, never written to the data
// file, dropped with the form.
//
//   ui::ValueForm values(md, data::TableBuilder("Virement").date("Date").money("Montant"));
//   layout->addWidget(values.group({{}, 1, {{"Date"}, {"Montant"}}}, this));
//   if (values.check(this)) use(values.value("Date").toDate(), values.text("Montant"));
class ValueForm {
public:
    // `md` feeds the reference lists of the choice lists.
    ValueForm(data::ModuleData &md, const data::TableDef &def);
    ~ValueForm();
    ValueForm(const ValueForm &) = delete;
    ValueForm &operator=(const ValueForm &) = delete;

    Form &form() { return *form_; }
    data::Table &values() { return *values_; }
    // Lays a group of the described fields, as Form::group() does.
    QWidget *group(const FormGroup &group, QWidget *parent) { return form_->group(group, parent); }

    QVariant value(const QString &field) const { return values_->value(field); }
    // What the field's widget shows: for an amount, the text as typed even
    // when it is not a number yet, so that the dialog may say so in its own
    // words.
    QString text(const QString &field) const;
    void setValue(const QString &field, const QVariant &value);
    // Every value emptied.
    void clear();

    // The checks a post of the values would make: a number typed wrong
    // (the field's message) and a required field left empty (the table's
    // message). False once the officer was told.
    bool check(QWidget *parent);

private:
    void ensureEditing();

    data::Session &session_;
    QString name_;
    std::unique_ptr<data::Table> values_;
    std::unique_ptr<Form> form_;
};

} // namespace corvane::ui
