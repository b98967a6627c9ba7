#pragma once

#include "finances/Periodic.h"
#include "ui/ValueDialog.h"

class QRadioButton;
class QSpinBox;

namespace corvane::finances {

// The generator of periodic entries (TEditPeriodique), bound to no table:
// up to twelve identical receipts or expenses one, two, three or six
// months apart. The values stay after a generation.
class TEditPeriodique : public ui::ValueDialog {
    Q_OBJECT
public:
    explicit TEditPeriodique(data::ModuleData &md, QWidget *parent = nullptr);
    void Affiche();

    QRadioButton *receiptsButton() const { return recettes_; }
    QRadioButton *expensesButton() const { return depenses_; }
    QSpinBox *countBox() const { return mensualites_; }

    // "Générer": the checks, the warnings, the question, the entries.
    void Generer();

private:
    void kindChosen();
    PeriodicRequest request();

    data::ModuleData &md_;
    QRadioButton *depenses_;
    QRadioButton *recettes_;
    QSpinBox *mensualites_;
};

} // namespace corvane::finances
