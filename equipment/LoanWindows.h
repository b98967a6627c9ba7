#pragma once

#include "equipment/Allocation.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QLabel;

namespace corvane::equipment {

// The record window of a loan (TEditMatPret): the item chosen by its
// designation brings its characteristics; the borrower is a coach or a
// committee member. A loan that names no item of the register is stored
// with a warning: the recount cannot carry it.
class TEditMatPret : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditMatPret(data::ModuleData &md, QWidget *parent = nullptr);
    // RecupereCaracteristiques: the designation was chosen.
    void RecupereCaracteristiques();

protected:
    void prepare() override;

private:
    data::ModuleData &md_;
};

// The read-only sheet of a loan (TVisuEditMatPret).
class TVisuEditMatPret : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditMatPret(const data::Table &prets, QWidget *parent = nullptr);
};

// The loans (TListeMatPrets). However the list is left, the quantities on
// loan are carried into the register.
class TListeMatPrets : public ui::ListWindow {
    Q_OBJECT
public:
    TListeMatPrets(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
    void done(int result) override;
};

// The kit the member records say was handed out, counted (TMaterielDotation).
class TMaterielDotation : public ui::ListWindow {
    Q_OBJECT
public:
    TMaterielDotation(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    // Builds the summary again, then shows it.
    void Affiche();
    void build();
    const AllocationTotals &totals() const { return totals_; }
    QList<QLabel *> totalLabels() const { return labels_; }

private:
    AllocationTotals totals_;
    QList<QLabel *> labels_;
};

ui::ListDescription pretListDescription();

} // namespace corvane::equipment
