#pragma once

#include "outputs/report/Report.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

namespace corvane::finances {

// The record window of a debt or credit (TEditDette). A zero amount is
// refused before posting; leaving the window brings every player's
// `Dette` and `Avoir` flags in step with the debts.
class TEditDette : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditDette(data::ModuleData &md, QWidget *parent = nullptr);
    void done(int result) override;

protected:
    void prepare() override;
    void newRecord() override;

private:
    data::ModuleData &md_;
};

// The read-only sheet of a debt (TVisuEditDette).
class TVisuEditDette : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditDette(const data::Table &dettes, QWidget *parent = nullptr);
};

// The list of the players' debts and credits (TListeDettes).
class TListeDettes : public ui::ListWindow {
    Q_OBJECT
public:
    TListeDettes(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();
};

ui::ListDescription debtListDescription();

// The printed list of debts and credits with their two totals (TQdette).
std::unique_ptr<core::report::Report> makeTQdette(data::ModuleData &md, data::Table &dettes);

} // namespace corvane::finances
