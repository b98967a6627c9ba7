#pragma once

#include "ui/BaseWindow.h"
#include "ui/Form.h"

#include <functional>

class QGridLayout;

namespace corvane::data {
class Table;
}

namespace corvane::ui {

// A read-only sheet of the current record (TVisu…): the kit's tool bar with
// Imprimer when the window prints, "&Quitter" and Aide (F1), and the record's
// groups laid on a grid, drawn from the same groups as the record window's
// form.
//
//   ui::SheetWindow w(*recettes, parent);
//   w.setWindowTitle("Fiche de recette");
//   w.addGroup({"Recette", 2, {{"Date"}, {"Montant recette"}, {"Libelle", {}, {}, {}, {}, 2}}}, 0, 0);
//   w.setPrint("Imprimer la fiche", [&] { ... });
//   w.showModal();
class SheetWindow : public BaseWindow {
    Q_OBJECT
public:
    explicit SheetWindow(const data::Table &table, QWidget *parent = nullptr, SheetView::Shown shown = {});

    // A group placed on the sheet's grid.
    QWidget *addGroup(const FormGroup &group, int row, int column, int rowSpan = 1, int columnSpan = 1);
    // Any other widget (a photo) on the same grid.
    void addWidget(QWidget *widget, int row, int column, int rowSpan = 1, int columnSpan = 1);
    QGridLayout *grid() const { return grid_; }

    // Shows Imprimer with its hint; `print` runs on a click.
    void setPrint(const QString &hint, std::function<void()> print);
    QToolButton *printButton() const { return print_; }

    // The value shown under a caption.
    QString shownValue(const QString &caption) const { return view_.value(caption); }

private:
    SheetView view_;
    QGridLayout *grid_;
    QToolButton *print_;
};

} // namespace corvane::ui
