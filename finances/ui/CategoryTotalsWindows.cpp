/*
 * Builds two list windows: the totals of every category with its receipts, expenses and
 * difference, and a read-only list of the ledger operations of one category. TBilPosteForm takes
 * its grid, label and printout from totalsDescription: the result hook calls compute, which
 * refills totals_ from the session, and the label and the print footer then read those totals to
 * give the global difference. Opening a line builds a TListeBilPoste for the name on that row; its
 * description reuses the ledger list, filters each tab to that exact name and takes away adding,
 * changing and deleting. Both printouts save the current table's bookmark before building the
 * report and go back to it afterwards.
 */
#include "finances/ui/CategoryTotalsWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/Ledger.h"
#include "finances/ui/LedgerWindows.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/Report.h"

namespace corvane::finances {

namespace {

// Colours of the global difference label: red when the difference is negative, green when it is
// zero or more.
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

// The callbacks of the description receive a plain ListWindow; totalsDescription is used only by
// the TBilPosteForm constructor, which is what makes this cast hold.
TBilPosteForm &totalsWindow(ui::ListWindow &w)
{
    return static_cast<TBilPosteForm &>(w);
}

// Reads totals_ as compute last left it; nothing is recomputed here.
QString differenceText(ui::ListWindow &w)
{
    return globalDifference(totalsWindow(w).totals()).format();
}

ui::ListDescription totalsDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Totaux des comptes par poste"), .helpContext = 45};
    ui::ListTab tab{.table = QStringLiteral("BilPoste"),
                    .singular = QStringLiteral("poste"),
                    .plural = QStringLiteral("postes"),
                    .columns = {{QStringLiteral("Poste"), QStringLiteral("Postes"), 36},
                                {QStringLiteral("Recette"), QStringLiteral("Montant en recette"), 16},
                                {QStringLiteral("Depense"), QStringLiteral("Montant en Depense"), 16},
                                {QStringLiteral("Difference"), QStringLiteral("Différence"), 16}}};
    // The result hook refills totals_; the label below and the print footer both read what it
    // leaves.
    tab.result.compute = [](ui::ListWindow &w) { totalsWindow(w).compute(); };
    tab.result.styles.negativeRed = {QStringLiteral("Difference")};
    // For example, a global difference of -12,50 gives "Différence globale: " with that amount in
    // red; zero or more is shown in green.
    tab.result.labels = {{.name = QStringLiteral("DifferenceTXT"), .text = [](ui::ListWindow &w) {
                              const data::Money d = globalDifference(totalsWindow(w).totals());
                              return ui::LabelText{QStringLiteral("Différence globale: ") + d.format(),
                                                   d.isNegative() ? Red : Green, true};
                          }}};
    tab.printSetup.orientation = ui::PrintSetup::Orientation::Portrait;
    desc.tabs = {tab};
    // A read-only summary: no deletion and no search.
    desc.noDelete = true;
    desc.noSearch = true;
    // Printing goes through makeTQbilposte, so the selected row is restored once the report is
    // built.
    desc.print = [](ui::ListWindow &w) {
        auto report = totalsWindow(w).makeTQbilposte();
        core::report::printReport(*report, w.modules().parametres(), &w);
    };
    desc.hints.print = QStringLiteral("Imprimer les totaux par poste");
    return desc;
}

} // namespace

TBilPosteForm::TBilPosteForm(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, totalsDescription(), rights, parent)
{
    list_ =
        addToolButton(QStringLiteral("&Voir la liste"), ui::icon(ui::Icon::View),
                      QStringLiteral("Voir la liste des opérations pour le poste choisi"), Action::Imprimer);
    list_->setObjectName(QStringLiteral("VoirListe"));
    connect(list_, &QToolButton::clicked, this, &TBilPosteForm::openRecord);
}

void TBilPosteForm::Affiche()
{
    showModal();
}

void TBilPosteForm::compute()
{
    // totals_ is replaced whole on every call, from the session's ledgers.
    totals_ = computeCategoryTotals(modules().session());
}

void TBilPosteForm::openRecord()
{
    data::Table *t = currentTable();
    // With no table, a closed one or no rows, there is no category to open.
    if (!t || !t->isActive() || t->isEmpty())
        return;
    // The category is the Poste field of the current row; the operations window is built on the
    // stack and shown through its Affiche.
    TListeBilPoste(modules(), t->asString(QStringLiteral("Poste")), this).Affiche();
}

std::unique_ptr<core::report::Report> TBilPosteForm::makeTQbilposte()
{
    // Takes the bookmark before the report and restores it after, so the user's row is unchanged
    // once building ends.
    data::Table &t = *currentTable();
    const data::Table::Bookmark back = t.bookmark();
    auto report = core::makeTabReport(*this, QStringLiteral("Totaux par postes"),
                                      QStringLiteral("Total: ") + differenceText(*this));
    t.gotoBookmark(back);
    return report;
}

namespace {

ui::ListDescription operationsDescription(const QString &poste)
{
    // Starts from the full ledger list and strips it down for one category.
    ui::ListDescription desc = ledgerListDescription();
    desc.title = QStringLiteral("Liste des opérations comptables pour le poste \"%1\"").arg(poste);
    desc.helpContext = 451;
    for (ui::ListTab &tab : desc.tabs) {
        // The exact spelling only: the totals' line may gather several.
        tab.filter = [poste](const data::RecordView &r) {
            return r.asString(QStringLiteral("Poste")) == poste;
        };
        // No tab keeps a deletion setup, on top of noDelete below.
        tab.deletion = {};
    }
    desc.noDelete = true;
    desc.calculator = false;
    desc.add = {};
    desc.modify = {};
    desc.view = [](ui::ListWindow &w) {
        // Tab 1 holds the expenses; any other tab is treated as receipts.
        TVisuEditEntry(*w.currentTable(), w.currentTab() == 1 ? EntryKind::Expense : EntryKind::Receipt, &w)
            .showModal();
    };
    desc.print = [](ui::ListWindow &w) {
        // operationsDescription is used only by TListeBilPoste, so the cast holds.
        auto report = static_cast<TListeBilPoste &>(w).makeReport();
        core::report::printReport(*report, w.modules().parametres(), &w);
    };
    desc.exportList = core::exportTabs(QStringLiteral("Ecritures.xlsx"), QStringLiteral(" "),
                                       {.fontSize = 8, .widthMargin = 0});
    desc.hints.modify = QStringLiteral("Voir la fiche de l'opération");
    return desc;
}

} // namespace

TListeBilPoste::TListeBilPoste(data::ModuleData &md, const QString &poste, QWidget *parent)
    : ListWindow(md, operationsDescription(poste), QLatin1Char('V'), parent)
    , poste_(poste)
{
    setWindowTitle(QStringLiteral("Liste des opérations comptables pour le poste \"%1\"").arg(poste));
}

void TListeBilPoste::Affiche()
{
    showModal();
}

std::unique_ptr<core::report::Report> TListeBilPoste::makeReport()
{
    // Same tab-to-kind rule as the view callback: tab 1 expenses, otherwise receipts.
    const EntryKind kind = currentTab() == 1 ? EntryKind::Expense : EntryKind::Receipt;
    data::Table &t = *currentTable();
    const data::Table::Bookmark back = t.bookmark();
    // The total of the lines printed, whatever other spellings the totals gathered.
    const QString total = printedTotalText(kind, t.sum(amountField(kind)).all);
    // Receipts print through makeTQrecette and expenses through makeTQdepense, each titled with
    // the category name appended.
    auto report = kind == EntryKind::Receipt
                      ? makeTQrecette(t, total, QStringLiteral("Liste des recettes pour le poste ") + poste_)
                      : makeTQdepense(t, total, QStringLiteral("Liste des dépenses pour le poste ") + poste_);
    // Back to the row that was current before the report was built.
    t.gotoBookmark(back);
    return report;
}

} // namespace corvane::finances
