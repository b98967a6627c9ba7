#pragma once

#include "competition/LineUp.h"
#include "ui/BaseWindow.h"

#include <QList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QSpinBox;

namespace corvane::data {
class ModuleData;
class Table;
} // namespace corvane::data

namespace corvane::competition {

class LineUpGrid;
class PositionBox;

// "Convocations nominatives" (TEditConvocIndiv): the line-up of the current
// convocation. Members are placed on the fourteen positions by dragging them
// from the grid, or from the keyboard (a member chosen in the grid, a
// position chosen, Enter or "Placer"); every change is stored at once.
class TEditConvocIndiv : public ui::BaseWindow {
    Q_OBJECT
public:
    enum Impression { Seul, Liste, Compo };

    explicit TEditConvocIndiv(data::ModuleData &md, QWidget *parent = nullptr);
    ~TEditConvocIndiv() override;

    // Prepares the window for the convocation's team and category, and
    // shows it modally.
    int Affiche(const QString &team, const QString &category);
    // The preparation alone (tests).
    void prepare(const QString &team, const QString &category);

    LineUp &lineUp() { return *lineUp_; }
    LineUpGrid *grid() const { return grid_; }
    PositionBox *position(int k) const { return boxes_.at(k - 1); }
    QCheckBox *elargirCategorie() const { return elargirCategorie_; }
    QCheckBox *elargirDessous() const { return elargirDessous_; }
    QLabel *listLabel() const { return txtListe_; }
    QSpinBox *positionChoice() const { return choice_; }
    void setImpression(Impression kind);

    // Drops and the keyboard's equivalents.
    bool ChampsDragDrop(int row, int k);
    bool GrilleDragDrop(int k);
    void GrilleDblClick(int row);
    void ImprimerClick();
    void BtnExcelClick();

protected:
    void quit() override;

private:
    void CheckElargirCategorieClick();
    void CheckElargirDessousClick();
    void refresh();
    void ImprimerSeul();
    void ImprimerListe();
    void ImprimerCompo();

    data::ModuleData &md_;
    data::Table *convocs_;
    std::unique_ptr<LineUp> lineUp_;
    QLabel *txtListe_;
    LineUpGrid *grid_;
    QList<PositionBox *> boxes_;
    QCheckBox *elargirCategorie_;
    QCheckBox *elargirDessous_;
    QSpinBox *choice_;
    QButtonGroup *selecteur_;
    bool filling_ = false;
};

} // namespace corvane::competition
