/*
 * Registers the five windows of the letters menu with the command table. Each entry builds its
 * window on the stack with the parent, the module data and the rights given at the call, and the
 * window lives only for its Affiche call. The mail and label windows take no rights.
 */
#include "letters/LettersCommands.h"

#include "letters/AddressWindows.h"
#include "letters/LetterWindows.h"
#include "letters/TEtiqAdressForm.h"
#include "letters/TMailForm.h"
#include "letters/TemplateWindows.h"
#include "ui/Commands.h"

namespace corvane::letters {

void registerCommands(ui::Commands &commands)
{
    commands.addWindow(ui::Cmd::Courriers, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeCourriers(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Modeles, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeModeles(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Adresses, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeAdresses(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::EnvoyerMail,
                       [](QWidget *parent, data::ModuleData &md, QChar) { TMailForm(md, parent).Affiche(); });
    // The main window fills the label table with the members before this runs.
    commands.addWindow(ui::Cmd::Etiquettes, [](QWidget *parent, data::ModuleData &md, QChar) {
        TEtiqAdressForm(md, parent).Affiche();
    });
}

} // namespace corvane::letters
