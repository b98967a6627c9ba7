#pragma once

#include "members/followup/FollowUpWindow.h"

namespace corvane::members {

// "Liste de toutes les autorisations parentales manquantes".
class TFicheAutorisationParent : public followup::FollowUpWindow {
    Q_OBJECT
public:
    TFicheAutorisationParent(data::ModuleData &md, QChar rights, QWidget *parent = nullptr)
        : FollowUpWindow(md, followup::Liste::Autorisations, rights, parent)
    {}
};

} // namespace corvane::members
