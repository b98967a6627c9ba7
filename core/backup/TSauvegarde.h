#pragma once

#include "ui/BaseWindow.h"

class QCheckBox;
class QLabel;

namespace corvane::data {
class ModuleData;
}

namespace corvane::core {

class FolderPanel;

// "Sauvegarde des données": the folder the data are backed up into, the
// size of the data, and "Sauvegarder les données". Help context 14.
//   core::TSauvegarde(md, this).Affiche();
class TSauvegarde : public ui::BaseWindow {
    Q_OBJECT
public:
    static constexpr int HelpContext = 14;

    explicit TSauvegarde(data::ModuleData &md, QWidget *parent = nullptr);

    // Takes the folder of the last backup when it still exists, then shows
    // the window modally.
    void Affiche();

    QToolButton *sauveBtn() const { return sauveBtn_; }
    QLabel *taille() const { return taille_; }
    QCheckBox *compacter() const { return compacter_; }
    FolderPanel *panel() const { return panel_; }

    void choisirRepertoire();
    void SauveBtnClick();

private:
    void montreRepertoire();

    data::ModuleData &md_;
    FolderPanel *panel_;
    QLabel *taille_;
    QCheckBox *compacter_;
    QToolButton *sauveBtn_;
};

} // namespace corvane::core
