#pragma once

#include "ui/ListWindow.h"

class QToolButton;

namespace corvane::data {
class ModuleData;
}

namespace corvane::members {

// "Dossiers des licenciés": one row per current member with a coloured mark
// per piece his age category's rule asks for and what his file lacks; the
// tabs "Tous", "Incomplets" and "À renouveler". "Modifier" opens the
// member's record and his row follows at once; "Relancer" prints the
// reminder letter listing exactly his missing pieces.
//   TListeDossiers(md, rights, this).Affiche();
class TListeDossiers : public ui::ListWindow {
    Q_OBJECT
public:
    TListeDossiers(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);

    void Affiche();
    QToolButton *relancerButton() const { return relancer_; }
    // The member's record window, then his row computed again.
    void ouvreFiche();
    // The reminder letter of the selected member, or a message when his file
    // is complete.
    void relancer();

    static constexpr int TabTous = 0, TabIncomplets = 1, TabARenouveler = 2;

protected:
    void counted(int tab, int count) override;

private:
    QToolButton *relancer_ = nullptr;
};

} // namespace corvane::members
