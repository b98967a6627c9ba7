/*
 * Registers one opener per finance command with ui::Commands; each opener receives the parent
 * widget, the module data and the user's rights letter for that command. Every window is built on
 * the stack inside its lambda and shown with Affiche, so it lasts only as long as that call.
 */
#include "finances/ui/FinancesCommands.h"

#include "finances/ui/AccountWindows.h"
#include "finances/ui/ActivityWindows.h"
#include "finances/ui/BalanceWindows.h"
#include "finances/ui/CategoryTotalsWindows.h"
#include "finances/ui/CategoryWindows.h"
#include "finances/ui/DebtWindows.h"
#include "finances/ui/LedgerWindows.h"
#include "finances/ui/PeriodicWindow.h"
#include "finances/ui/SlipWindows.h"
#include "finances/ui/TransferWindow.h"
#include "finances/ui/TravelWindows.h"
#include "finances/ui/TreasuryWindows.h"
#include "ui/Commands.h"

namespace corvane::finances {

void registerCommands(ui::Commands &commands)
{
    // The list windows and the balance forms receive the rights letter in their constructor.
    commands.addWindow(ui::Cmd::Compta, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeCompta(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Postes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListePostes(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Dettes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeDettes(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Virement, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        // The transfer and periodic windows take no rights letter: 'V' makes them view-only, and
        // any other letter calls setViewOnly(false).
        TEditVirement w(md, parent);
        w.setViewOnly(rights == QLatin1Char('V'));
        w.Affiche();
    });
    commands.addWindow(ui::Cmd::Periodiques, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TEditPeriodique w(md, parent);
        w.setViewOnly(rights == QLatin1Char('V'));
        w.Affiche();
    });
    commands.addWindow(ui::Cmd::Deplacements, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeDeplacements(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::BordereauxCheques, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeBorderBanque(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::BordereauxEspeces, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeBorderEspeces(md, rights, parent).Affiche();
    });
    // The balance, treasury and per-account, per-category and per-activity forms follow the same
    // pattern as the lists.
    commands.addWindow(ui::Cmd::Bilan, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TBilanform(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Tresorerie, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TBudget(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::BilanComptes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TBilCompteForm(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::BilanPostes, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TBilPosteForm(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::Activites, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TListeActivites(md, rights, parent).Affiche();
    });
    commands.addWindow(ui::Cmd::BilanActivites, [](QWidget *parent, data::ModuleData &md, QChar rights) {
        TBilActiviteForm(md, rights, parent).Affiche();
    });
}

} // namespace corvane::finances
