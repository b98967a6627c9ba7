#pragma once

#include "finances/Categories.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QLabel;
class QToolButton;

namespace corvane::finances {

// The record window of an accounting category (TEditPoste): its name,
// number, kinds and forecasts month by month, with "Répartir" spreading an
// annual forecast. Its rules leave with it: a new category's defaults, the
// checks before storing, the forecasts summed from their months, and a new
// name given to the entries of the old one in the same transaction.
class TEditPoste : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditPoste(data::ModuleData &md, QWidget *parent = nullptr);

    // "Répartir" beside the receipts' or the expenses' annual forecast.
    void spread(bool receipts);

protected:
    void prepare() override;
    void tableStateChanged(data::Table::State state) override;
    void currentRecordChanged() override { showReserved(); }

private:
    void showReserved();

    data::ModuleData &md_;
    QString nameBeforeEdit_;
    SeasonForecasts seasonsBeforeEdit_;
    QLabel *explanation_;
    QLabel *explanation2_;
};

// The read-only sheet of a category (TVisuEditPoste).
class TVisuEditPoste : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditPoste(const data::Table &postes, QWidget *parent = nullptr);
};

// The categories with their forecasts (TListePostes): the move buttons set
// their order, which the selectors and the treasury plan follow, and the
// band under the grid tells whether the forecasts balance.
class TListePostes : public ui::ListWindow {
    Q_OBJECT
public:
    TListePostes(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    QLabel *balanceLabel() const { return equilibrage_; }
    // "Monter" (-1) and "Descendre" (+1).
    void move(int step);

protected:
    void counted(int tab, int count) override;

private:
    QLabel *equilibrage_ = nullptr;
    QToolButton *up_ = nullptr;
    QToolButton *down_ = nullptr;
};

ui::ListDescription categoryListDescription();

} // namespace corvane::finances
