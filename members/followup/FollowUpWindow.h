#pragma once

#include "members/followup/FollowUp.h"
#include "ui/ListWindow.h"

#include <memory>

class QComboBox;

namespace corvane::data {
class ModuleData;
}

namespace corvane::members::followup {

// What the follow-up lists and the custom lists share: a read-only grid on
// the snapshot `TableListe` (filled by remplitTableListe() before the window
// opens), the notice that only current members show, a filter choice (but
// for the authorisations), a sort choice, the count, and the printed list.
// Changing the filter or the sort gives the caption the filter's title and
// the sort's text, which the printed title repeats.
class FollowUpWindow : public ui::ListWindow {
    Q_OBJECT
public:
    FollowUpWindow(data::ModuleData &md, Liste liste, QChar rights, QWidget *parent = nullptr);

    void Affiche();

    Liste liste() const { return liste_; }
    void setFiltre(int index);
    void setTri(int index);
    int filtreCourant() const { return filtre_; }
    const Tri &triCourant() const { return tris_.at(tri_); }
    // The filter's title and the sort's text: the caption after a change,
    // and the printed title.
    QString titre() const;
    QComboBox *filtreBox() const { return filtreBox_; }
    QComboBox *triBox() const { return triBox_; }

    // "Imprimer": the list as it shows, or the message when it is empty.
    void imprimer();

private:
    FollowUpWindow(data::ModuleData &md, Liste liste, QChar rights, QWidget *parent,
                   std::shared_ptr<data::Table::Predicate> state);
    void changed();

    Liste liste_;
    std::shared_ptr<data::Table::Predicate> state_;
    QList<Tri> tris_;
    int filtre_ = 0;
    int tri_ = 0;
    QComboBox *filtreBox_ = nullptr;
    QComboBox *triBox_ = nullptr;
};

} // namespace corvane::members::followup
