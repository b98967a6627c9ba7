#include "finances/ui/FinancesCommands.h"

#include "finances/ui/BalanceWindows.h"
#include "finances/ui/CategoryWindows.h"
#include "finances/ui/LedgerWindows.h"
#include "ui/Commands.h"

namespace corvane::finances {

void registerCommands(ui::Commands &commands)
{
    commands.addWindow(ui::Cmd::Compta, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeCompta(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Postes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListePostes(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Bilan, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TBilanform(md, rights, parent).Affiche();
    });
}

} // namespace corvane::finances
