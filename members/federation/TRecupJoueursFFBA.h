#pragma once

#include "members/federation/LicenceFile.h"
#include "ui/BaseWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace corvane::data {
class ModuleData;
}

namespace corvane::members {

// "Récupération des joueurs à partir d'un fichier Poona": the officer picks
// the federation's licence file, ticks the licensees to take, and each
// becomes a member with the club's defaults and his category. Before writing
// the window says how many will be added, replaced, left and refused; after,
// it lists the refused lines with their reasons.
class TRecupJoueursFFBA : public ui::BaseWindow {
    Q_OBJECT
public:
    explicit TRecupJoueursFFBA(data::ModuleData &md, QWidget *parent = nullptr);

    void Affiche();

    // The file choice (dialog), then the reading; and the reading alone.
    void choisirFichier();
    void RecupereLICENCIE(const QString &path);
    // "Récupérer les joueurs sélectionnés".
    void AjouteDanslaTable();

    QListWidget *liste() const { return liste_; }
    QCheckBox *remplacer() const { return remplacer_; }
    QToolButton *recuperer() const { return recuperer_; }
    QLabel *cochezLabel() const { return cochez_; }
    void toutSelectionner(bool on);

private:
    void tickChanged();
    QList<federation::Licencie> ticked() const;

    data::ModuleData &md_;
    QLineEdit *fichier_;
    QListWidget *liste_;
    QLabel *cochez_;
    QCheckBox *remplacer_;
    QProgressBar *progression_;
    QToolButton *recuperer_;
    QList<federation::Licencie> licencies_;
};

} // namespace corvane::members
