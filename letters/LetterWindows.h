#pragma once

#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QCheckBox;

namespace corvane::letters {

// The letter window (TEditCourrier) on the current `Courriers` record: the
// letter's details, its template and its recipient chosen from the template
// list and the address book, then "Ecrire", which writes the document from
// the template (a new letter) or opens it (an existing one). A new letter
// left after its details were saved but before its document was written is
// deleted again.
class TEditCourrier : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditCourrier(data::ModuleData &md, QWidget *parent = nullptr);
    // The existing letter the cursor stands on.
    int Affiche();
    // A new letter of that theme ("Divers" when none).
    int AfficheNouveau(const QString &theme);

    // "Ecrire": true when the document was written or found and opened.
    bool ecrire();
    // The pickers of the template, the recipient and the file.
    bool choisirModele();
    bool choisirDestinataire();
    bool choisirFichier();

    QToolButton *ecrireButton() const { return ecrire_; }
    QCheckBox *remplacer() const { return remplacer_; }

protected:
    void prepare() override;
    void tableStateChanged(data::Table::State state) override;

public:
    void done(int result) override;

private:
    data::ModuleData &md_;
    QToolButton *ecrire_;
    QCheckBox *remplacer_;
    QString theme_;
    bool nouveau_ = false;
    bool saved_ = false;
    data::Table::Bookmark savedRecord_;
};

// The read-only sheet of a letter (TVisuEditCourrier). "Voir" opens its
// document: in `archive` + "Courriers" for a letter of a closed season, where
// its file went with the season's data; where it was written otherwise.
class TVisuEditCourrier : public ui::SheetWindow {
    Q_OBJECT
public:
    TVisuEditCourrier(const data::Table &courriers, const QString &archive = {}, QWidget *parent = nullptr);
    bool voir();

private:
    const data::Table &table_;
    QString archive_;
};

// The letters (TListeCourriers): a tab for all and one per theme.
class TListeCourriers : public ui::ListWindow {
    Q_OBJECT
public:
    TListeCourriers(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
};

ui::ListDescription courrierListDescription();

} // namespace corvane::letters
