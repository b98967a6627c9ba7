/*
 * Registers the members module's windows with the command table. Each command gets a lambda that
 * builds its window with the module data and, where the window takes them, the user's rights, then
 * shows it. registerListEditor also makes TFicheModifListe the editor used for choice lists.
 */
#include "members/MembersCommands.h"

#include "core/users/Rights.h"
#include "data/Parametres.h"
#include "members/TFicheModifListe.h"
#include "members/TSaisieDivers.h"
#include "members/federation/TRecupJoueursFFBA.h"
#include "members/followup/TAnniversaireForm.h"
#include "members/followup/TFicheAutorisationParent.h"
#include "members/followup/TFicheCertificat.h"
#include "members/followup/TFicheImpaye.h"
#include "members/followup/TFicheListe.h"
#include "members/playerlist/TListeJoueurs.h"
#include "ui/Commands.h"

namespace corvane::members {

void registerCommands(ui::Commands &commands)
{
    registerListEditor();
    commands.addWindow(ui::Cmd::Joueurs, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        // The window is a temporary destroyed when the lambda returns, so it lasts only as long as
        // its Affiche call.
        TListeJoueurs(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Divers, [](QWidget *parent, data::ModuleData &md, QChar) {
        TSaisieDivers(md, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::ImportFederation, [](QWidget *parent, data::ModuleData &md, QChar) {
        // Settings and categories are loaded each time the command runs, before the import window
        // is built, not once at registration.
        data::chargeParametres(md);
        data::chargeCategories(md);
        TRecupJoueursFFBA(md, parent).Affiche();
    });
    // The follow-up and custom lists work on a snapshot of the current
    // members, taken as the window opens.
    commands.addWindow(ui::Cmd::Impayes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        // The snapshot table is filled before the window is constructed, so the window opens on
        // the list its Liste value chose.
        followup::remplitTableListe(md, followup::Liste::Impayes);
        TFicheImpaye(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Certificats, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        followup::remplitTableListe(md, followup::Liste::Certificats);
        TFicheCertificat(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Autorisations, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        followup::remplitTableListe(md, followup::Liste::Autorisations);
        TFicheAutorisationParent(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::ListeJoueurs, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        followup::remplitTableListe(md, followup::Liste::Joueurs);
        // The label button follows the user's right on the label generator.
        TFicheListe(md, rights, core::currentRights().letter(17), parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Anniversaires, [](QWidget *parent, data::ModuleData &md, QChar) {
        TAnniversaireForm(md, parent).Affiche();
    });
}

} // namespace corvane::members
