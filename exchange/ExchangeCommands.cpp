/*
 * Registers the towns window under the Villes command; each call builds one with the caller's
 * module and rights and shows it through Affiche.
 */
#include "exchange/ExchangeCommands.h"

#include "exchange/TCodePostalForm.h"
#include "ui/Commands.h"

namespace corvane::exchange {

void registerCommands(ui::Commands &commands)
{
    commands.addWindow(ui::Cmd::Villes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TCodePostalForm(md, rights, parent).Affiche();
    });
}

} // namespace corvane::exchange
