#pragma once

#include "ui/MasterDetailWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

#include <QImage>

class QLabel;

namespace corvane::competition {

// "Saisie d'une équipe" (TEditEquipe). A renamed team gives its new name to
// its members and convocations in the post's transaction.
class TEditEquipe : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditEquipe(data::ModuleData &md, QWidget *parent = nullptr);

protected:
    void prepare() override;
    void tableStateChanged(data::Table::State state) override;
    void currentRecordChanged() override;

private:
    void ChargeLaPhoto();

    data::ModuleData &md_;
    QString nameBeforeEdit_;
    QLabel *photo_;
    QLabel *hint_;
    QLabel *hintName_;
};

// "Fiche de l'équipe" (TVisuEditEquipe), under the view-only right.
class TVisuEditEquipe : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditEquipe(const data::Table &equipes, QWidget *parent = nullptr);
};

// "Listes des équipes du club" (TListeEquipes): the teams above and the
// convocations of the current team below.
class TListeEquipes : public ui::MasterDetailWindow {
    Q_OBJECT
public:
    TListeEquipes(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
};

ui::ListDescription teamListDescription();

} // namespace corvane::competition
