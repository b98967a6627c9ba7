#pragma once

#include "data/Table.h"
#include "ui/BaseWindow.h"
#include "ui/Form.h"
#include "ui/Navigator.h"

#include <QPointer>

#include <memory>
#include <vector>

class QFormLayout;
class QVBoxLayout;

namespace corvane::data {
class ModuleData;
struct Parametres;
} // namespace corvane::data

namespace corvane::ui {

// Base of the record windows (TEdit…), working on the current record of a
// shared table. The tool bar holds a navigator with only edit, post and
// cancel, "Nouveau" (appends a record), the calculator, "&Quitter" and Aide.
//  - "&Quitter" is enabled only while the table is browsing, and "Nouveau"
//    follows it; Escape and the close button follow BaseWindow's rule;
//  - posting goes through postRecord(): duplicate keys and missing values
//    warn and keep the record in editing;
//  - placeHook() puts the window's rules on the table (new-record defaults,
//    protections, checks before posting) until the window closes: place them
//    in prepare(), which runs at each showing;
//  - the status line is blanked one second after each message unless the
//    window sets another duration.
// The subclass describes its fields as groups of the form (addGroup(), the
// widgets chosen from the fields' metadata), or lays widgets of its own on
// body() (or with addRow()).
//
//   class TEditFournisseur : public ui::RecordWindow {
//       TEditFournisseur(data::ModuleData &md, QWidget *parent) : RecordWindow(md, "Fournisseurs", parent) {
//           setWindowTitle("Fiche fournisseur");
//           addGroup({"", 2, {{"Nom", {}, {}, {}, {}, 2}, {"Code postal"}, {"Ville"}}});
//       }
//   };
class RecordWindow : public BaseWindow {
    Q_OBJECT
public:
    explicit RecordWindow(data::Table *table, QWidget *parent = nullptr);
    // On a table of the data module; the form's choice lists may then be fed
    // by the module's reference lists.
    RecordWindow(data::ModuleData &md, const QString &component, QWidget *parent = nullptr);
    ~RecordWindow() override;

    data::Table *table() const { return table_; }
    // The data module the window was made on (null on a bare table), and the
    // settings of its database.
    data::ModuleData *modules() const { return modules_; }
    const data::Parametres &settings() const;
    Navigator *navigator() const { return navigator_; }
    QToolButton *newButton() const { return new_; }
    void setNewHint(const QString &hint) { new_->setToolTip(hint); }

    // The area under the tool bar where the fields go.
    QWidget *body() const { return body_; }
    // A labelled row of a form laid on body() (created at the first call).
    void addRow(const QString &label, QWidget *field);
    void addRow(QWidget *wide);
    // The fields built from their metadata, and a group of them stacked on body().
    Form &form() { return form_; }
    QWidget *addGroup(const FormGroup &group);
    // A table of fields, and a widget of the window's own, stacked with the groups.
    QWidget *addTable(const FormTable &table);
    QWidget *addPanel(QWidget *panel);

    // A rule of the window on the table, removed when the window closes or
    // is destroyed.
    void placeHook(data::Table::Event event, data::Table::Hook hook);
    void removeHooks();

    // Entry points: prepare(), then a new record appended or the current
    // record refreshed, then the window shown modally (runModal). Their result.
    int showOnNew();
    int showOnCurrent();

    // The first field of the body that takes typing (enabled, shown, not
    // read-only, reached by Tab); null when none does.
    QWidget *firstEditableField() const;

    // Posts through postRecord(); false (still editing) when refused.
    bool post();

    void done(int result) override;

protected:
    // Run at each showing before the record is placed: fill the choice
    // lists and place the window's hooks here (they go when it closes).
    virtual void prepare() {}
    // "Nouveau": appends a record. Extend it (make protected fields
    // editable again, move the focus) and call the base.
    virtual void newRecord();
    // Where typing begins on a new record (after "Nouveau", and when the
    // window opens on one): the first field that takes typing, in tab order.
    // A window whose typing begins elsewhere (the ledger's amount) says so.
    virtual void focusNewRecord();
    void showEvent(QShowEvent *event) override;
    // After each change of the table's state (ChangeStatus), and after the
    // cursor moved to another record (a post places it on the new one).
    virtual void tableStateChanged(data::Table::State state) { Q_UNUSED(state); }
    virtual void currentRecordChanged() {}
    // After a field of the current record changed (typed, chosen or set by
    // a rule): a window's reaction to one field, instead of a connection to
    // the shared table.
    virtual void fieldChanged(int index) { Q_UNUSED(index); }

private:
    void fillLists();
    void updateState();

    QPointer<data::Table> table_;
    data::ModuleData *modules_ = nullptr;
    Navigator *navigator_;
    QToolButton *new_;
    QWidget *body_;
    QFormLayout *rows_ = nullptr;
    QVBoxLayout *groups_ = nullptr;
    Form form_;
    std::vector<std::unique_ptr<data::HookGuard>> hooks_;
    bool focusOnShow_ = false;
};

} // namespace corvane::ui
