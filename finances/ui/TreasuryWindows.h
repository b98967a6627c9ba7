#pragma once

#include "finances/TreasuryPlan.h"
#include "ui/ListWindow.h"

#include <memory>

namespace corvane::core::report {
class Report;
}

namespace corvane::finances {

// The treasury plan (TBudget): the plan computed into `Budget` when the
// window opens, read only; printed landscape and exported.
class TBudget : public ui::ListWindow {
    Q_OBJECT
public:
    TBudget(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    const TreasuryPlan &plan() const { return plan_; }
    void compute();
    std::unique_ptr<core::report::Report> makeTQbudget();

private:
    TreasuryPlan plan_;
};

} // namespace corvane::finances
