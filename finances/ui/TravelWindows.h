#pragma once

#include "outputs/report/Report.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QPushButton;

namespace corvane::finances {

// The sheet of a member's travel expenses (TEditDeplacement): the mileage
// and the total follow the inputs as they are typed, and "Ajouter
// l'écriture en comptabilité" puts the matching expense into the ledger
// (and takes it out again).
class TEditDeplacement : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditDeplacement(data::ModuleData &md, QWidget *parent = nullptr);

    QPushButton *bookingButton() const { return ajouterCompta_; }
    QToolButton *printButton() const { return imprimer_; }
    // AjouterCompta: into the ledger, or out of it.
    void AjouterComptaClick();

protected:
    void prepare() override;
    void newRecord() override;
    void tableStateChanged(data::Table::State) override { updateBooking(); }
    void currentRecordChanged() override { updateBooking(); }

private:
    void recompute();
    void updateBooking();

    data::ModuleData &md_;
    QPushButton *ajouterCompta_;
    QToolButton *imprimer_;
};

// The read-only sheet (TVisuEditDeplacement).
class TVisuEditDeplacement : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditDeplacement(const data::Table &sheet, QWidget *parent = nullptr);
};

// The list of travel-expense sheets (TListeDeplacements).
class TListeDeplacements : public ui::ListWindow {
    Q_OBJECT
public:
    TListeDeplacements(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();
};

ui::ListDescription travelListDescription();

// The printed list (TQdeplacements), landscape, and the printed sheet of the
// current record (TQEditDeplacement), one portrait page.
std::unique_ptr<core::report::Report> makeTQdeplacements(data::Table &sheets);
std::unique_ptr<core::report::Report> makeTQEditDeplacement(data::Table &sheet);

} // namespace corvane::finances
