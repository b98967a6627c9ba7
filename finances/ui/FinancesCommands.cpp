#include "finances/ui/FinancesCommands.h"

#include "finances/ui/LedgerWindows.h"
#include "ui/Commands.h"

namespace corvane::finances {

void registerCommands(ui::Commands &commands)
{
    commands.addWindow(ui::Cmd::Compta, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeCompta(md, rights, parent).Affiche();
    });
}

} // namespace corvane::finances
