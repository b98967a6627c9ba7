#pragma once

#include "members/followup/FollowUpWindow.h"

namespace corvane::members {

// "Liste des joueurs": every current member, filtered by sex, age group or
// committee membership and sorted on one of seven keys; printed as a list,
// exported, or turned into address labels for the members it shows.
class TFicheListe : public followup::FollowUpWindow {
    Q_OBJECT
public:
    // `labelRights`: the user's letter on the label generator ('A' none,
    // 'V' view only, 'T' all).
    TFicheListe(data::ModuleData &md, QChar rights, QChar labelRights = QLatin1Char('T'),
                QWidget *parent = nullptr);

    QToolButton *labelsButton() const { return labels_; }
    // Fills the label table with the members listed, in their order, then
    // opens the label generator on them.
    void etiquettes();

protected:
    void counted(int tab, int count) override;

private:
    QToolButton *labels_ = nullptr;
    bool labelsAllowed_ = true;
};

} // namespace corvane::members
