#pragma once

#include "members/followup/FollowUpWindow.h"

namespace corvane::members {

// "Liste de tous les certificats manquants".
class TFicheCertificat : public followup::FollowUpWindow {
    Q_OBJECT
public:
    TFicheCertificat(data::ModuleData &md, QChar rights, QWidget *parent = nullptr)
        : FollowUpWindow(md, followup::Liste::Certificats, rights, parent)
    {}
};

} // namespace corvane::members
