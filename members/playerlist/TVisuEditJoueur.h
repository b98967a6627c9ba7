#pragma once

#include "ui/SheetWindow.h"

class QLabel;

namespace corvane::data {
class Table;
}

namespace corvane::members {

// "Fiche du joueur": the current member of `joueurs`, read only, under the
// captions of the record window, with the member's photo. Used under the
// view-only right on players, and for archived members. The title shows only
// for a committee member, the coach's licence only for a coach.
//
//   members::TVisuEditJoueur w(*md.table("Joueurs"), this); w.Affiche();
class TVisuEditJoueur : public ui::SheetWindow {
    Q_OBJECT
public:
    explicit TVisuEditJoueur(data::Table &joueurs, QWidget *parent = nullptr,
                             const QString &photoFolder = QString());

    // Shows the window modally; returns when it is closed.
    void Affiche() { showModal(); }
    bool hasPhoto() const;

private:
    QLabel *photo_;
};

} // namespace corvane::members
