/*
 * Registers the three competition windows with the main menu: each command builds its list window
 * on the stack with the caller's module data, rights and parent, and shows it through Affiche.
 */
#include "competition/CompetitionCommands.h"

#include "competition/ClubWindows.h"
#include "competition/ConvocWindows.h"
#include "competition/TeamWindows.h"
#include "ui/Commands.h"

namespace corvane::competition {

void registerCommands(ui::Commands &commands)
{
    commands.addWindow(ui::Cmd::Equipes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeEquipes(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Clubs, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeClubs(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Convocations, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeConvocs(md, rights, parent).Affiche();
    });
}

} // namespace corvane::competition
