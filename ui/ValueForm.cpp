/*
 * Holds a dialog's values in a temporary session table named "Valeurs " plus the definition's
 * name, whose one appended record is bound to a Form. Reads and writes go through that record,
 * which is reopened for editing when needed; the destructor drops the table.
 */
#include "ui/ValueForm.h"

#include "data/ModuleData.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"

namespace corvane::ui {

ValueForm::ValueForm(data::ModuleData &md, const data::TableDef &def)
    : session_(md.session())
    , name_(QStringLiteral("Valeurs ") + def.name)
{
    // Not the club's data: left out of backups and exports, should a crash
    // leave its description behind.
    data::TableDef own = def;
    own.userData = false;
    session_.createTemporaryTable(own, name_);
    values_ = std::make_unique<data::Table>(&session_, name_, name_);
    values_->open();
    // The single record is left in editing so that the form's widgets write into it.
    values_->append();
    form_ = std::make_unique<Form>(values_.get(), &md);
    form_->setDescription(def);
}

ValueForm::~ValueForm()
{
    // The form goes first because it is bound to the table destroyed below.
    form_.reset();
    try {
        if (values_->isEditing())
            values_->cancel();
        values_->close();
        values_.reset();
        session_.dropTable(name_);
    } catch (const data::StoreError &) {
        // A table of the connection only: it goes with the session anyway.
    }
}

QString ValueForm::text(const QString &field) const
{
    QWidget *w = form_->widget(field);
    // The widget's own text is read first, so an amount typed wrong comes back as typed; a field
    // with no such widget falls back to the table's display text.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *date = qobject_cast<FieldDateEdit *>(w))
        return date->lineEdit()->text();
    if (auto *choice = qobject_cast<QComboBox *>(w))
        return choice->currentText();
    return values_->displayText(field);
}

void ValueForm::ensureEditing()
{
    if (!values_->isEditing())
        values_->edit();
}

void ValueForm::setValue(const QString &field, const QVariant &value)
{
    ensureEditing();
    values_->setValue(field, value);
}

void ValueForm::clear()
{
    ensureEditing();
    for (const data::FieldDef &f : values_->definition().fields)
        values_->clear(f.name);
}

bool ValueForm::check(QWidget *parent)
{
    if (!values_->isEditing())
        return true;
    return attempt(parent, [this] { values_->post(); });
}

} // namespace corvane::ui
