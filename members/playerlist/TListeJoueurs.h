#pragma once

#include "members/playerlist/PlayerTabs.h"
#include "ui/ListWindow.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace corvane::data {
class ModuleData;
}

namespace corvane::members {

// "Saisie des joueurs": every member of the club in one grid, with a tab per
// category and per role (committee, coaches and officials, umpires), the
// sort choice, quick search by typing in the grid, the record window on
// Modifier/Ajouter, the deletion with the member's fee receipts, the printed
// list and the player workbook.
//
//   members::TListeJoueurs w(md, core::currentRights().letter(6), this);
//   w.Affiche();
class TListeJoueurs : public ui::ListWindow {
    Q_OBJECT
public:
    TListeJoueurs(data::ModuleData &md, QChar droit, QWidget *parent = nullptr);

    // Opens the members, selects "Tous" sorted by name and shows the window
    // modally; returns when it is closed.
    void Affiche();

    QTabBar *playerTabBar() const { return tabBar(); }
    int playerTab() const { return currentTab(); }
    void setPlayerTab(int tab) { setCurrentTab(tab); }

    playerlist::PlayerSort sort() const { return sort_; }
    void setSort(playerlist::PlayerSort sort);
    QRadioButton *sortButton(playerlist::PlayerSort sort) const;

    QString quickSearchText() const { return quickText_; }
    bool searchCleared() const { return searchCleared_; }

protected:
    void counted(int tab, int count) override;
    void tabChanged(int tab) override;
    void quit() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typed(const QString &text);
    void escapePressed();

    data::Table *joueurs_;
    QGroupBox *sortBox_;
    QButtonGroup *sortGroup_;
    playerlist::PlayerSort sort_ = playerlist::PlayerSort::Nom;
    QString quickText_;
    bool searchCleared_ = true;
};

} // namespace corvane::members
