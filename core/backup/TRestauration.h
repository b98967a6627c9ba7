#pragma once

#include "ui/BaseWindow.h"

class QLabel;

namespace corvane::data {
class ModuleData;
}

namespace corvane::core {

class FolderPanel;

// "Restauration des données": the folder of a backup, what it holds, and
// "Restaurer les données". Help context 15. The caller reloads the
// settings and the rights afterwards.
//   core::TRestauration(md, this).Affiche();
class TRestauration : public ui::BaseWindow {
    Q_OBJECT
public:
    static constexpr int HelpContext = 15;

    explicit TRestauration(data::ModuleData &md, QWidget *parent = nullptr);

    // Shows the window modally; true when data were restored.
    bool Affiche();

    QToolButton *restaureBtn() const { return restaureBtn_; }
    QLabel *contenu() const { return contenu_; }
    QLabel *taille() const { return taille_; }
    FolderPanel *panel() const { return panel_; }

    void choisirRepertoire();
    void RestaureBtnClick();

private:
    data::ModuleData &md_;
    FolderPanel *panel_;
    QLabel *contenu_;
    QLabel *taille_;
    QToolButton *restaureBtn_;
    QString line_; // the marker's first line of the folder shown
    bool restored_ = false;
};

} // namespace corvane::core
