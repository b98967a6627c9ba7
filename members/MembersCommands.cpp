#include "members/MembersCommands.h"

#include "members/TFicheModifListe.h"
#include "members/TSaisieDivers.h"
#include "members/playerlist/TListeJoueurs.h"
#include "ui/Commands.h"

namespace corvane::members {

void registerCommands(ui::Commands &commands)
{
    registerListEditor();
    commands.addWindow(ui::Cmd::Joueurs, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeJoueurs(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Divers, [](QWidget *parent, data::ModuleData &md, QChar) {
        TSaisieDivers(md, parent).Affiche();
    });
}

} // namespace corvane::members
