#pragma once

#include "finances/AccountBalance.h"
#include "ui/ListWindow.h"

#include <memory>

class QComboBox;

namespace corvane::core::report {
class Report;
}

namespace corvane::finances {

// The balance of one account (TBilCompteForm): its operations copied into
// `Bilcompte`, the credits, debits and balance, and the same for the
// reconciled operations; recomputed whenever another account is chosen.
class TBilCompteForm : public ui::ListWindow {
    Q_OBJECT
public:
    TBilCompteForm(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    QComboBox *accountChoice() const { return choice_; }
    const OperationTotals &totals() const { return totals_; }
    void compute();
    std::unique_ptr<core::report::Report> makeTQbilcompte();

private:
    int accountNumber() const;
    QComboBox *choice_;
    OperationTotals totals_;
};

} // namespace corvane::finances
