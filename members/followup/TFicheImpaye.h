#pragma once

#include "members/followup/FollowUpWindow.h"
#include "members/followup/Reminder.h"

namespace corvane::members {

// "Liste des impayés": the current members who still owe part of their
// fee, with the total still due and the three reminder letters for the
// member on the selected row.
class TFicheImpaye : public followup::FollowUpWindow {
    Q_OBJECT
public:
    TFicheImpaye(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);

    QToolButton *letterButton(followup::Relance sorte) const { return letters_[int(sorte)]; }
    // Prints the letter for the selected member.
    void imprimeLettre(followup::Relance sorte);

protected:
    void counted(int tab, int count) override;

private:
    QToolButton *letters_[3] = {};
};

} // namespace corvane::members
