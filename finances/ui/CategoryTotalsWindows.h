#pragma once

#include "finances/CategoryTotals.h"
#include "ui/ListWindow.h"

#include <memory>

namespace corvane::core::report {
class Report;
}

namespace corvane::finances {

// The totals by category (TBilPosteForm): every category written in the
// ledgers with its receipts, expenses and difference, and the global
// difference; a line opens the operations of that category.
class TBilPosteForm : public ui::ListWindow {
    Q_OBJECT
public:
    TBilPosteForm(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    const std::vector<CategoryTotal> &totals() const { return totals_; }
    void compute();
    std::unique_ptr<core::report::Report> makeTQbilposte();
    QToolButton *listButton() const { return list_; }

public slots:
    // "Voir la liste", a double click or Enter: the operations of the line.
    void openRecord() override;

private:
    std::vector<CategoryTotal> totals_;
    QToolButton *list_;
};

// The receipts and expenses of one category, exactly as it is spelt, read
// only (TListeBilPoste).
class TListeBilPoste : public ui::ListWindow {
    Q_OBJECT
public:
    TListeBilPoste(data::ModuleData &md, const QString &poste, QWidget *parent = nullptr);
    void Affiche();
    // The printed list of the current tab, its total the sum of the lines shown.
    std::unique_ptr<core::report::Report> makeReport();

private:
    QString poste_;
};

} // namespace corvane::finances
