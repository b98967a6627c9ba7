#pragma once

#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"

namespace corvane::letters {

// The record window of a template (TEditmodele): its description, its
// document (chosen, or made from the blank template with "Créer"), its theme
// and a comment; "Voir" opens the document.
class TEditmodele : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit TEditmodele(data::ModuleData &md, QWidget *parent = nullptr);
    // The template of that description (exact), or a new one when there is none.
    void Affiche(const QString &description);
    // A new template of that theme.
    void AfficheNouveau(const QString &theme);

    // "Voir": opens the template's document; false when refused.
    bool voir();
    // "Créer": a new document for the template, copied from the blank
    // template into the templates folder under the template's description,
    // then opened for the officer to write it.
    bool creer();
    // The button beside "Localisation": the document chosen in a file dialog.
    void choisirLocalisation();
};

// The templates (TListeModeles): a tab for all and one per theme. As the
// letter window's template picker (`AfficheChoix`), a double click or Enter
// picks the template and closes it.
class TListeModeles : public ui::ListWindow {
    Q_OBJECT
public:
    enum class Mode { Manage, Pick };
    TListeModeles(data::ModuleData &md, QChar rights, QWidget *parent = nullptr, Mode mode = Mode::Manage);
    void Affiche() { showModal(); }
    // The picker on the tab of the letter's theme ("Tous" when it is none);
    // true when a template was picked: `Modeles` then stands on it.
    bool AfficheChoix(const QString &theme);

public slots:
    void openRecord() override;

private:
    Mode mode_;
    bool picked_ = false;
};

// The removal of a letter or a template: when its document exists, the
// officer is asked whether it goes too ("... associé à ce modèle ?").
std::function<void(ui::ListWindow &, data::Table &)> removeWithDocument(const QString &field,
                                                                        const QString &what);

// The tab captions of the letter and template lists: "Tous", then the themes.
QStringList themeTabs();
// The theme a new record takes from the tab shown: the tab's theme, "Divers" from "Tous".
QString themeOfTab(const QString &caption);

} // namespace corvane::letters
