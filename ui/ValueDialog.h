#pragma once

#include "ui/ValueForm.h"

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace corvane::ui {

// A dialog over plain values (a ValueForm) that acts on them with a button
// of its own and closes with "&Fermer": the transfer between accounts, the
// generator of periodic entries. F1 opens its help page; Escape closes it
// like "&Fermer", as nothing typed there is stored until the action runs.
//
//   class TEditVirement : public ui::ValueDialog {
//       TEditVirement(data::ModuleData &md, QWidget *parent)
//           : ValueDialog(md, data::TableBuilder("Virement").date("Date").money("Montant"), parent)
//       {
//           addGroup({{}, 1, {{"Date"}, {"Montant"}}});
//           addAction(QStringLiteral("&Générer le virement"), [this] { generer(); });
//       }
//   };
class ValueDialog : public QDialog {
    Q_OBJECT
public:
    ValueDialog(data::ModuleData &md, const data::TableDef &def, QWidget *parent = nullptr);

    ValueForm &values() { return values_; }
    Form &form() { return values_.form(); }
    void setHelpContext(int context) { helpContext_ = context; }
    int helpContext() const { return helpContext_; }

    // A group of the described fields, stacked under the others.
    QWidget *addGroup(const FormGroup &group);
    // A widget of the dialog's own stacked with the groups.
    void addPanel(QWidget *panel);
    // A button of the button row, before "&Fermer".
    QPushButton *addAction(const QString &text, std::function<void()> action);
    QPushButton *closeButton() const { return close_; }
    // Under the view-only right the actions are disabled: the dialog shows
    // what it would do, and does nothing.
    void setViewOnly(bool viewOnly);

    // Shows `message` as an error and puts the focus on the field's widget
    // (or on `widget` when the field is not one of the form's).
    void refuse(const QString &message, const QString &field, QWidget *widget = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ValueForm values_;
    QVBoxLayout *groups_;
    QHBoxLayout *buttons_;
    QPushButton *close_;
    QList<QPushButton *> actions_;
    int helpContext_ = 0;
};

} // namespace corvane::ui
