#pragma once

#include "finances/AccountBalance.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"

#include <memory>

class QComboBox;

namespace corvane::core::report {
class Report;
}

namespace corvane::finances {

// The activity window (TEditActivite): its name, forecasts and comment. A
// rename carries over to the entries in the same post.
class TEditActivite : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditActivite(data::ModuleData &md, QWidget *parent = nullptr);

protected:
    void prepare() override;

private:
    data::ModuleData &md_;
    QString nameBeforeEdit_;
};

// The list of the club's activities (TListeActivites).
class TListeActivites : public ui::ListWindow {
    Q_OBJECT
public:
    TListeActivites(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();
};

// The balance of one activity (TBilActiviteForm): nothing until an activity
// is chosen, then its operations in `Bilactivite` with their totals.
class TBilActiviteForm : public ui::ListWindow {
    Q_OBJECT
public:
    TBilActiviteForm(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    QComboBox *activityChoice() const { return choice_; }
    const OperationTotals &totals() const { return totals_; }
    void compute();
    std::unique_ptr<core::report::Report> makeTQbilactivite();

private:
    QComboBox *choice_;
    OperationTotals totals_;
};

} // namespace corvane::finances
