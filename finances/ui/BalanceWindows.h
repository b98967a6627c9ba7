#pragma once

#include "finances/Balance.h"
#include "ui/BaseWindow.h"
#include "ui/ListWindow.h"

#include <memory>

class QChart;
class QChartView;
class QPieSeries;
class QTabWidget;

namespace corvane::core::report {
class Report;
}

namespace corvane::finances {

// The general balance (Bilan): the categories' figures computed into
// `bilan` when the window opens, the result row highlighted, the verdict
// under the grid; two printouts, the workbook and the pies.
class TBilanform : public ui::ListWindow {
    Q_OBJECT
public:
    TBilanform(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    const GeneralBalance &balance() const { return balance_; }
    int resultRow() const { return resultRow_; }
    QToolButton *piesButton() const { return pies_; }
    QToolButton *forecastPrintButton() const { return forecastPrint_; }

    // The printout with the forecasts (`withForecasts`) or without them.
    std::unique_ptr<core::report::Report> makeTQbilan(bool withForecasts);
    // Recomputes `bilan` from the ledgers.
    void compute();

private:
    GeneralBalance balance_;
    int resultRow_ = 0;
    QToolButton *pies_;
    QToolButton *forecastPrint_;
};

// The pies of the balance: the expenses and the receipts by category, one
// tab each.
class TGrapheParPoste : public ui::BaseWindow {
    Q_OBJECT
public:
    TGrapheParPoste(data::Session &session, QWidget *parent = nullptr);

    QPieSeries *series(EntryKind kind) const;
    QTabWidget *tabs() const { return tabs_; }
    int angle() const { return angle_; }
    // "Rotation du graphe": 5 degrees a press, back to 0 at 360.
    void rotate();
    // Asks, then prints the chart of the visible tab.
    void print();
    // The printout of one pie.
    std::unique_ptr<core::report::Report> makeReport(EntryKind kind) const;

private:
    std::unique_ptr<QChart> makeChart(EntryKind kind) const;
    data::Session &session_;
    QTabWidget *tabs_;
    QChart *charts_[2] = {nullptr, nullptr}; // owned by their views
    int angle_ = 0;
};

} // namespace corvane::finances
