/*
 * Town window over the Codepostaux table. The constructor builds one group of three fields (postal
 * code, town, département) and keeps pointers to their editors. Affiche then shows either the
 * named town or a blank new record. Focus goes to the postal code whenever a town is started,
 * whether from Affiche or from the navigator's insert button.
 */
#include "exchange/TEdCodeForm.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "exchange/PostalCodeEdit.h"
#include "exchange/PostalCodes.h"
#include "ui/Fields.h"

namespace corvane::exchange {

TEdCodeForm::TEdCodeForm(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, QStringLiteral("Codepostaux"), parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Saisie des villes et codes postaux"));
    setHelpContext(251);
    navigator()->setVisibleButtons(ui::NavButton::Insert | ui::NavButton::Delete | ui::EditButtons);
    navigator()->setHint(ui::NavButton::Insert, QStringLiteral("Nouvelle ville"));
    navigator()->setHint(ui::NavButton::Delete, QStringLiteral("Supprimer la ville"));
    // The navigator's insert is this window's way to start a town.
    newButton()->hide();

    const auto postalCode = [](data::Table *t, const QString &field, QWidget *parent) -> QWidget * {
        auto *edit = new PostalCodeEdit(t, field, parent);
        edit->setMaximumWidth(90);
        return edit;
    };
    // The département list starts with an empty entry, so a town can be stored with no
    // département.
    addGroup({{},
              1,
              {{.field = QStringLiteral("Code postal"), .make = postalCode},
               {QStringLiteral("Ville")},
               {.field = QStringLiteral("Departement"), .items = QStringList{QString()} + departements()}}});
    code_ = form().get<PostalCodeEdit>(QStringLiteral("Code postal"));
    ville_ = form().get<ui::FieldLineEdit>(QStringLiteral("Ville"));
    departement_ = form().get<ui::FieldComboBox>(QStringLiteral("Departement"));
    departement_->setMaxVisibleItems(20);

    // Only the insert button moves the focus here, so that a new town is typed starting with its
    // postal code.
    connect(navigator(), &ui::Navigator::clicked, this, [this](ui::NavButton b) {
        if (b == ui::NavButton::Insert)
            code_->setFocus();
    });
    resize(600, 190);
}

int TEdCodeForm::Affiche(const QString &ville)
{
    data::OpenedTable opened(table());
    // An empty name, or a name that matches no town, starts a new record instead of showing the
    // current one.
    if (!ville.isEmpty() && positionOnTown(*table(), ville))
        return showOnCurrent();
    code_->setFocus();
    return showOnNew();
}

} // namespace corvane::exchange
