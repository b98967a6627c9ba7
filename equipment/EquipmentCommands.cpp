/*
 * Registers the five windows of the equipment menu with ui::Commands. Each factory builds its
 * window on the stack with the module data, the user's rights and the parent widget, then calls
 * Affiche on it. The window lives only as long as that call.
 */
#include "equipment/EquipmentCommands.h"

#include "equipment/LoanWindows.h"
#include "equipment/PremisesWindows.h"
#include "equipment/RegisterWindows.h"
#include "ui/Commands.h"

namespace corvane::equipment {

void registerCommands(ui::Commands &commands)
{
    commands.addWindow(ui::Cmd::Materiels, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeMateriels(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Fournisseurs, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeFournisseurs(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Locaux, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeLocaux(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Prets, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeMatPrets(md, rights, parent).Affiche();
    });
    // TMaterielDotation's Affiche rebuilds the summary before showing it.
    commands.addWindow(ui::Cmd::Dotation, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TMaterielDotation(md, rights, parent).Affiche();
    });
}

} // namespace corvane::equipment
