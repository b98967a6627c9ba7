/*
 * Shows the treasury plan as a one-tab list over the Budget table, with a number, designation and
 * prior column followed by the twelve months of the season from July to June. The tab's result
 * compute calls TBudget::compute, which keeps computeTreasuryPlan's result in plan_. Rows whose
 * Poste text matches a total, monthly-balance or cumulative line are shaded grey on screen and in
 * print, and the cumulative row is printed bold. Printing goes through makeTQbudget and export
 * through exportResult with the same month titles.
 */
#include "finances/ui/TreasuryWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/ui/ResultExport.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/Report.h"
#include "outputs/workbook/WorkbookExport.h"

namespace corvane::finances {

namespace {

const QColor LineGrey(212, 212, 212);
const QString Poste = QStringLiteral("Poste");

const QStringList &monthTitles()
{
    // Titles are paired with seasonMonthFields by index, so this order must match theirs: the
    // season starts in July.
    static const QStringList titles{"Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre",
                                    "Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin"};
    return titles;
}

QString lineText(const data::Table &t, int row)
{
    // Reads Poste at a given row by field index, leaving the table's current record where it is.
    return t.valueAt(row, t.definition().fieldIndex(Poste)).toString();
}

bool isTotalLine(const data::Table &t, int row)
{
    const QString text = lineText(t, row);
    // Total rows are recognised only by their Poste text matching one of the four line names.
    return text == Total1Line || text == Total2Line || text == MonthlyBalanceLine || text == CumulLine;
}

data::ColumnSet planColumns()
{
    data::ColumnSet set{{QStringLiteral("Num"), QStringLiteral("N° poste"), 6},
                        {Poste, QStringLiteral("Désignations"), 26},
                        {QStringLiteral("Anteriorite"), QStringLiteral("Antériorité"), 10}};
    // Twelve month columns, 10 characters wide, after the three fixed ones.
    for (int m = 0; m < 12; ++m)
        set.append({seasonMonthFields().at(m), monthTitles().at(m), 10});
    return set;
}

ui::ListDescription planDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Plan de trésorerie"), .helpContext = 493};
    ui::ListTab tab{.table = QStringLiteral("Budget"),
                    .singular = QStringLiteral("ligne"),
                    .plural = QStringLiteral("lignes"),
                    .columns = planColumns()};
    // The cast assumes the list window is a TBudget, which is the window this description is built
    // for.
    tab.result.compute = [](ui::ListWindow &w) { static_cast<TBudget &>(w).compute(); };
    tab.result.styles = {
        .highlighted = isTotalLine,
        .highlight = LineGrey,
        .printHighlight = LineGrey,
        .printedBold = [](const data::Table &t, int row) { return lineText(t, row) == CumulLine; },
        .negativeRed = seasonMonthFields()};
    // Printed in landscape with the second setting on.
    tab.printSetup = {ui::PrintSetup::Orientation::Landscape, true};
    desc.tabs = {tab};
    // Plan rows are computed, so the list offers no deletion and no search.
    desc.noDelete = true;
    desc.noSearch = true;
    desc.print = [](ui::ListWindow &w) {
        auto report = static_cast<TBudget &>(w).makeTQbudget();
        core::report::printReport(*report, w.modules().parametres(), &w);
    };
    desc.exportList = [](ui::ListWindow &w) {
        // The export keeps the number and Poste columns but drops Anteriorite; each month becomes
        // an amount column 11 wide, centred.
        QList<ResultColumn> columns{{QStringLiteral("Num"), QStringLiteral("N° de poste"), 9},
                                    {Poste, Poste, 30}};
        for (int m = 0; m < 12; ++m)
            columns.append({seasonMonthFields().at(m), monthTitles().at(m), 11, ResultColumn::Kind::Amount,
                            Qt::AlignHCenter});
        QString done;
        if (exportResult(*w.currentTable(), columns, QStringLiteral("Plan de trésorerie.xlsx"),
                         QStringLiteral("Budget"), QStringLiteral("Plan de trésorerie"), &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    desc.hints.print = QStringLiteral("Imprimer plan de trésorerie");
    return desc;
}

} // namespace

TBudget::TBudget(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, planDescription(), rights, parent)
{
    resize(1200, 600);
}

void TBudget::Affiche()
{
    showModal();
}

void TBudget::compute()
{
    // plan_ is replaced on each compute, from the session and the parameters.
    plan_ = computeTreasuryPlan(modules().session(), modules().parametres());
}

std::unique_ptr<core::report::Report> TBudget::makeTQbudget()
{
    data::Table &t = *currentTable();
    // The report is built from the window's tabs, which can move the table's cursor, so the
    // current record is saved and restored around it.
    const data::Table::Bookmark back = t.bookmark();
    auto report = core::makeTabReport(*this, QStringLiteral("Plan de trésorerie - ") +
                                                 modules().parametres().proprietaire);
    t.gotoBookmark(back);
    return report;
}

} // namespace corvane::finances
