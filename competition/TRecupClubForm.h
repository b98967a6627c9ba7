#pragma once

#include "data/Query.h"
#include "ui/BaseWindow.h"

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace corvane::data {
class ModuleData;
}
namespace corvane::ui {
class ChoiceComboBox;
}

namespace corvane::competition {

// "Récupération de clubs" (TRecupClubForm): copies clubs of one district
// from the federation's list into the club directory. The district and the
// sort by name are remembered for the user ("RecupClub", "RecupClubTri").
// The federation's list comes with no club: "Charger la liste..." reads it
// from a text file, and the window says so while it is empty.
class TRecupClubForm : public ui::BaseWindow {
    Q_OBJECT
public:
    TRecupClubForm(data::ModuleData &md, QWidget *parent = nullptr);
    ~TRecupClubForm() override;

    int Affiche();

    ui::ChoiceComboBox *districtBox() const { return district_; }
    QCheckBox *triBox() const { return tri_; }
    QListWidget *liste() const { return liste_; }
    QPushButton *ajouterButton() const { return ajouter_; }
    QLabel *emptyNote() const { return empty_; }

    void choisirDistrict(const QString &district);
    void trierParNom(bool parNom);
    void selectionnerTout(bool tick);
    void AjouterClick();
    // Replaces the federation's list with the file's clubs.
    void chargerListe(const QString &path);

protected:
    void quit() override;

private:
    void charger();
    void remplir();
    void updateAjouter();
    void remember();

    data::ModuleData &md_;
    std::vector<data::Record> clubs_;
    ui::ChoiceComboBox *district_;
    QCheckBox *tri_;
    QListWidget *liste_;
    QPushButton *tout_;
    QPushButton *rien_;
    QPushButton *ajouter_;
    QLabel *empty_;
    bool saved_ = false;
};

} // namespace corvane::competition
