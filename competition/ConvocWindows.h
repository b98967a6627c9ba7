#pragma once

#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

namespace corvane::competition {

// The convocation record (TEditConvoc): the match, the meeting point, the
// officials and the umpires, the convocation sheet, and the way to its
// line-up ("Convocations nominatives").
class TEditConvoc : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditConvoc(data::ModuleData &md, QWidget *parent = nullptr);
    // "Imprimer": the convocation sheet of the record shown.
    void ImprimerClick();
    // "Convocations nominatives": posts the record, then opens its line-up.
    void Button1Click();
    QToolButton *convocIndivButton() const { return indiv_; }

protected:
    void fieldChanged(int index) override;
    void tableStateChanged(data::Table::State state) override;
    void currentRecordChanged() override;

private:
    void ChangeStatus();

    data::ModuleData &md_;
    QToolButton *indiv_;
    bool applying_ = false;
};

// "Fiche de convocation" (TVisuEditConvoc), under the view-only right.
class TVisuEditConvoc : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditConvoc(data::Table &convocs, QWidget *parent = nullptr);
};

// "Liste des convocations" (TListeConvocs).
class TListeConvocs : public ui::ListWindow {
    Q_OBJECT
public:
    TListeConvocs(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
};

// The convocations' tab: columns, delete rules, hints (the convocation list
// and the convocations of a team).
ui::ListTab convocationTab();
ui::ListDescription convocationListDescription();

// ExporterClick: "Convocations.xlsx" in the workbook folder, one line a
// convocation. True when written.
bool exportConvocations(data::Table &convocs, QWidget *parent, QString *doneText = nullptr);

} // namespace corvane::competition
