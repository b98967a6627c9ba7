/*
 * Registers six menu commands, each tied to a lambda that builds its window on the stack and shows
 * it through Affiche. Every lambda ignores the rights character passed as its third argument, so
 * these windows open the same way whatever the user's rights.
 */
#include "core/CoreCommands.h"

#include "core/backup/TRestauration.h"
#include "core/backup/TSauvegarde.h"
#include "core/params/TParamForm.h"
#include "core/users/TListeProfils.h"
#include "core/users/TVisuconnexion.h"
#include "core/users/TVoirProfil.h"
#include "data/AppFolders.h"
#include "ui/Commands.h"

namespace corvane::core {

void registerCommands(ui::Commands &commands)
{
    using ui::Cmd;
    commands.addWindow(Cmd::Sauvegarder, [](QWidget *parent, data::ModuleData &md, QChar) {
        TSauvegarde(md, parent).Affiche();
    });
    commands.addWindow(Cmd::Restaurer, [](QWidget *parent, data::ModuleData &md, QChar) {
        TRestauration(md, parent).Affiche();
    });
    commands.addWindow(Cmd::Parametrage, [](QWidget *parent, data::ModuleData &md, QChar) {
        TParamForm(md, parent).Affiche();
    });
    commands.addWindow(Cmd::GestionProfils, [](QWidget *parent, data::ModuleData &md, QChar) {
        // The profile list gets the profiles folder from the application folders as they are when
        // the command runs, not when it was registered.
        TListeProfils(md, data::appFolders().profils(), parent).Affiche();
    });
    commands.addWindow(Cmd::VoirProfil, [](QWidget *parent, data::ModuleData &md, QChar) {
        TVoirProfil(md, parent).Affiche();
    });
    commands.addWindow(Cmd::Connexions, [](QWidget *parent, data::ModuleData &md, QChar) {
        TVisuconnexion(md, parent).Affiche();
    });
}

} // namespace corvane::core
