#pragma once

#include "members/followup/FollowUpWindow.h"

namespace corvane::members {

// "Liste des joueurs": every current member, filtered by sex, age group or
// committee membership and sorted on one of seven keys; printed as a list.
class TFicheListe : public followup::FollowUpWindow {
    Q_OBJECT
public:
    TFicheListe(data::ModuleData &md, QChar rights, QWidget *parent = nullptr)
        : FollowUpWindow(md, followup::Liste::Joueurs, rights, parent)
    {}
};

} // namespace corvane::members
