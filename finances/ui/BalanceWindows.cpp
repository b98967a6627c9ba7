/*
 * Builds the balance window TBilanform over the `Bilan` table and the pie-chart window
 * TGrapheParPoste. compute() works out the balance from the session and writes it to `Bilan` with
 * today's date. It keeps both the balance, whose result drives the verdict label and the forecast
 * printout, and the row returned by writeBalance. On screen the result row is found by its
 * designation, highlighted green and bold; in print it is grey. Two extra tool buttons open the
 * pie window and print the version with forecasts, while the description's own print leaves
 * forecasts out. TGrapheParPoste shows one pie per entry kind on two tabs, turns both together in
 * 5-degree steps and prints the current tab's pie at the current angle.
 */
#include "finances/ui/BalanceWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/ui/ResultExport.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "outputs/report/TableReport.h"
#include "outputs/workbook/WorkbookExport.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane::finances {

namespace {

// ResultGreen highlights the result row on screen and PrintGrey marks it on paper; the verdict
// colours belong to the label below the list.
const QColor ResultGreen(192, 220, 192);
const QColor PrintGrey(212, 212, 212);
const QColor VerdictGreen(0, 128, 0);
const QColor VerdictRed(255, 0, 0);
const QString Designation = QStringLiteral("Designation");

// Neutral, like any tone not handled in the switch, falls through to black.
QColor toneColour(Tone tone)
{
    switch (tone) {
    case Tone::Good:
        return VerdictGreen;
    case Tone::Bad:
        return VerdictRed;
    case Tone::Neutral:
        break;
    }
    return Qt::black;
}

// Each forecast column sits right after its actual column: N° poste, Désignations, Dépenses,
// [Prév. dépenses], Recettes, [Prév. recettes]. The screen list passes true; the default printout
// passes false.
data::ColumnSet balanceColumns(bool withForecasts)
{
    data::ColumnSet set{{QStringLiteral("Num poste"), QStringLiteral("N° poste"), 8},
                        {Designation, QStringLiteral("Désignations"), 36},
                        {QStringLiteral("Depense"), QStringLiteral("Dépenses"), 14}};
    if (withForecasts)
        set.append({QStringLiteral("Prevu depense"), QStringLiteral("Prév. dépenses"), 14});
    set.append({QStringLiteral("Recette"), QStringLiteral("Recettes"), 14});
    if (withForecasts)
        set.append({QStringLiteral("Prevu recette"), QStringLiteral("Prév. recettes"), 14});
    return set;
}

// A row counts as the result row when its designation equals ResultLine. The field index is looked
// up again on each call.
bool isResultRow(const data::Table &t, int row)
{
    const int i = t.definition().fieldIndex(Designation);
    return t.valueAt(row, i).toString() == ResultLine;
}

TBilanform &balanceWindow(ui::ListWindow &w)
{
    return static_cast<TBilanform &>(w);
}

ui::ListDescription balanceDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Bilan"), .helpContext = 43};
    ui::ListTab tab{.table = QStringLiteral("Bilan"),
                    .singular = QStringLiteral("ligne"),
                    .plural = QStringLiteral("lignes"),
                    .columns = balanceColumns(true),
                    .printColumns = balanceColumns(false)};
    tab.result.compute = [](ui::ListWindow &w) { balanceWindow(w).compute(); };
    // The highlight relies on isResultRow, so a result row whose designation differs from
    // ResultLine would lose its colour and bold.
    tab.result.styles = {.highlighted = isResultRow,
                         .highlight = ResultGreen,
                         .printHighlight = PrintGrey,
                         .boldHighlight = true,
                         .greyFields = {QStringLiteral("Prevu depense"), QStringLiteral("Prevu recette")},
                         .redWhenSelected = {QStringLiteral("Depense"), QStringLiteral("Recette")}};
    tab.result.labels = {{.name = QStringLiteral("BilanTxt"),
                          .text =
                              [](ui::ListWindow &w) {
                                  // The verdict reads the balance stored by the last compute(), so
                                  // it changes only after a recompute.
                                  const Verdict v = balanceVerdict(balanceWindow(w).balance().result());
                                  return ui::LabelText{v.text, toneColour(v.tone), true};
                              },
                          .below = true},
                         {.name = QStringLiteral("Parametrage"),
                          .text =
                              [](ui::ListWindow &) {
                                  return ui::LabelText{QStringLiteral(
                                      "La désignation et le placement des postes est paramétrable par "
                                      "l'intermédiaire du menu 'Finances/Postes d'affectation et "
                                      "Prévisions'")};
                              },
                          .below = true}};
    tab.printSetup.orientation = ui::PrintSetup::Orientation::Portrait;
    desc.tabs = {tab};
    desc.noDelete = true;
    desc.noSearch = true;
    // Prints without forecasts, using the global parameters.
    desc.print = [](ui::ListWindow &w) {
        auto report = balanceWindow(w).makeTQbilan(false);
        core::report::printReport(*report, data::parametres(), &w);
    };
    // The export carries all six figures, forecasts included, even though the default print leaves
    // them out. The file name comes from balanceFileName with today's date.
    desc.exportList = [](ui::ListWindow &w) {
        const QList<ResultColumn> columns{
            {QStringLiteral("Num poste"), QStringLiteral("N° de poste"), 10},
            {Designation, QStringLiteral("Poste"), 40},
            {QStringLiteral("Recette"), QStringLiteral("Recette"), 15, ResultColumn::Kind::Amount,
             Qt::AlignRight},
            {QStringLiteral("Depense"), QStringLiteral("Dépense"), 15, ResultColumn::Kind::Amount,
             Qt::AlignRight},
            {QStringLiteral("Prevu recette"), QStringLiteral("Prévision recette"), 15,
             ResultColumn::Kind::Amount, Qt::AlignRight},
            {QStringLiteral("Prevu depense"), QStringLiteral("Prévision dépense"), 15,
             ResultColumn::Kind::Amount, Qt::AlignRight}};
        QString done;
        if (exportResult(*w.currentTable(), columns, balanceFileName(QDate::currentDate()),
                         QStringLiteral("Bilan"), QStringLiteral("Bilan"), &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    desc.hints.print = QStringLiteral("Imprimer le bilan 'Etat Sans Prévisions'");
    return desc;
}

} // namespace

// The title is built from the owner and season in the global parameters, read once at
// construction.
TBilanform::TBilanform(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, balanceDescription(), rights, parent)
{
    const data::Parametres &p = data::parametres();
    setWindowTitle(QStringLiteral("Bilan de la section ") + p.proprietaire + QStringLiteral(" Saison: ") +
                   p.saison);
    pies_ = addToolButton(QStringLiteral("&Répartition"), ui::icon(ui::Icon::Chart),
                          QStringLiteral("Répartition des recettes et dépenses"), Action::Exporter);
    pies_->setObjectName(QStringLiteral("ToolButton5"));
    forecastPrint_ = addToolButton(QStringLiteral("Im&primer prévisions"), ui::icon(ui::Icon::Print),
                                   QStringLiteral("Imprimer le bilan prévisionnel"), Action::Imprimer);
    forecastPrint_->setObjectName(QStringLiteral("ToolButton3"));
    // A new pie window is built on each click, so it reads the session as it is at that moment.
    connect(pies_, &QToolButton::clicked, this, [this] {
        TGrapheParPoste pies(modules().session(), this);
        pies.showModal();
    });
    connect(forecastPrint_, &QToolButton::clicked, this, [this] {
        // With no table, or an empty one, the forecast print does nothing and shows no message.
        if (!currentTable() || currentTable()->isEmpty())
            return;
        auto report = makeTQbilan(true);
        core::report::printReport(*report, data::parametres(), this);
    });
}

void TBilanform::Affiche()
{
    showModal();
}

// Order matters: the balance must be computed before writeBalance stores it in the table. The
// returned row is kept in resultRow_.
void TBilanform::compute()
{
    balance_ = computeBalance(modules().session());
    resultRow_ = writeBalance(modules().session(), balance_, QDate::currentDate());
}

// With forecasts, the title gets the "Bilan - " prefix and the trimmed verdict text is passed to
// the report. Without them, the title is the owner alone and an empty verdict is passed. The
// list's styles are applied so the printed result row is grey, and the bookmark keeps the selected
// row.
std::unique_ptr<core::report::Report> TBilanform::makeTQbilan(bool withForecasts)
{
    data::Table &t = *currentTable();
    const data::Table::Bookmark back = t.bookmark();
    const data::Parametres &p = data::parametres();
    const QString title = withForecasts ? QStringLiteral("Bilan - ") + p.proprietaire : p.proprietaire;
    const QString verdict = withForecasts ? balanceVerdict(balance_.result()).text : QString();
    auto report = core::report::makeTableReport(t, balanceColumns(withForecasts), title, verdict.trimmed(),
                                                core::report::PageSetup::portrait());
    core::applyPrintedStyles(*report, t, description().tabs.at(0).result.styles);
    t.gotoBookmark(back);
    return report;
}

// ---------------------------------------------------------------- pies

TGrapheParPoste::TGrapheParPoste(data::Session &session, QWidget *parent)
    : BaseWindow(parent)
    , session_(session)
{
    setWindowTitle(QStringLiteral("Répartition des dépenses par poste"));
    setHelpContext(431);
    resize(820, 640);
    auto *printButton = makeToolButton(QStringLiteral("&Imprimer"), ui::icon(ui::Icon::Print),
                                       QStringLiteral("Imprimer les graphiques"));
    printButton->setObjectName(QStringLiteral("Imprimer"));
    auto *rotateButton = makeToolButton(QStringLiteral("&Rotation"), ui::icon(ui::Icon::Refresh),
                                        QStringLiteral("Rotation du graphe"));
    rotateButton->setObjectName(QStringLiteral("BoutonRotate"));
    // Both buttons are inserted before the quit button, leaving quit last.
    insertToolButton(printButton, quitButton());
    insertToolButton(rotateButton, quitButton());
    connect(printButton, &QToolButton::clicked, this, &TGrapheParPoste::print);
    connect(rotateButton, &QToolButton::clicked, this, &TGrapheParPoste::rotate);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Onglets"));
    // The expenses page comes first, so tab index, charts_ slot and k all agree: 0 for expenses
    // and 1 for receipts. print() relies on this mapping.
    const struct {
        EntryKind kind;
        const char *title;
    } pages[] = {{EntryKind::Expense, "Dépenses"}, {EntryKind::Receipt, "Recettes"}};
    for (const auto &page : pages) {
        const int k = page.kind == EntryKind::Expense ? 0 : 1;
        // The view owns its chart; a printout draws a chart of its own.
        auto *view = new QChartView(makeChart(page.kind).release(), tabs_);
        // charts_ holds a pointer that does not own the chart; the view it came from owns it.
        charts_[k] = view->chart();
        view->setRenderHint(QPainter::Antialiasing);
        tabs_->addTab(view, QString::fromUtf8(page.title));
    }
    // The tabs go in at layout position 1 with a stretch of 1 so they take the spare height; the
    // note follows at position 2.
    mainLayout()->insertWidget(1, tabs_, 1);
    auto *note = new QLabel(QStringLiteral("Les valeurs inférieures à 1% du total sont regroupées sous "
                                           "l'appélation \"Autres\""),
                            this);
    mainLayout()->insertWidget(2, note);
}

// Slices come from balancePie. The percentages are added in a second pass, once every slice is in,
// so they are shares of the final total. For example, slices of 300 and 100 are labelled "name
// 75,0 %" and "name 25,0 %", using French decimal commas.
std::unique_ptr<QChart> TGrapheParPoste::makeChart(EntryKind kind) const
{
    auto chart = std::make_unique<QChart>();
    auto *series = new QPieSeries(chart.get());
    for (const PieSlice &s : balancePie(session_, kind)) {
        QPieSlice *slice = series->append(s.label, s.value.toDouble());
        slice->setLabelVisible(true);
    }
    const QLocale french(QLocale::French, QLocale::France);
    for (QPieSlice *slice : series->slices())
        slice->setLabel(QStringLiteral("%1 %2 %").arg(slice->label(),
                                                      french.toString(slice->percentage() * 100, 'f', 1)));
    chart->addSeries(series);
    chart->setTitle(kind == EntryKind::Expense ? QStringLiteral("Répartion des dépenses")
                                               : QStringLiteral("Répartion des recettes"));
    chart->legend()->setAlignment(Qt::AlignRight);
    // The legend lists each slice's value.
    const auto markers = chart->legend()->markers(series);
    // section(' ', 0, -3) drops the last two space-separated parts (the figure and the percent
    // sign) to get back the slice's name, then appends its value as Money. For example, "Frais
    // 75,0 %" with value 300 gives "Frais : " followed by the formatted 300. The loop stops at the
    // shorter of the markers and the slices.
    for (int k = 0; k < markers.size() && k < series->slices().size(); ++k)
        markers[k]->setLabel(
            QStringLiteral("%1 : %2").arg(series->slices().at(k)->label().section(QLatin1Char(' '), 0, -3),
                                          data::Money::fromDouble(series->slices().at(k)->value()).format()));
    return chart;
}

// Returns the first series of the kind's chart, or null if that chart or series is missing.
QPieSeries *TGrapheParPoste::series(EntryKind kind) const
{
    QChart *chart = charts_[kind == EntryKind::Expense ? 0 : 1];
    return chart ? qobject_cast<QPieSeries *>(chart->series().value(0)) : nullptr;
}

// The angle wraps through 355 → 0. Setting the end angle to start + 360 keeps each pie a full
// circle while both tabs turn together.
void TGrapheParPoste::rotate()
{
    angle_ = (angle_ + 5) % 360;
    for (EntryKind kind : {EntryKind::Expense, EntryKind::Receipt}) {
        if (QPieSeries *s = series(kind)) {
            s->setPieStartAngle(angle_);
            s->setPieEndAngle(angle_ + 360);
        }
    }
}

// A fresh chart is built for the printout rather than reusing the one on screen, which its view
// owns. The current angle is copied onto it, and it is drawn 150 high across the band's full width
// on a landscape page.
std::unique_ptr<core::report::Report> TGrapheParPoste::makeReport(EntryKind kind) const
{
    auto report = std::make_unique<core::report::Report>(kind == EntryKind::Expense
                                                             ? QStringLiteral("Répartion des dépenses")
                                                             : QStringLiteral("Répartion des recettes"),
                                                         core::report::PageSetup::landscape());
    core::report::addStandardFrame(*report);
    const double width = report->bandWidth();
    std::shared_ptr<QChart> chart = makeChart(kind);
    if (auto *s = qobject_cast<QPieSeries *>(chart->series().value(0))) {
        s->setPieStartAngle(angle_);
        s->setPieEndAngle(angle_ + 360);
    }
    report->detail(150).chart(chart, QRectF(0, 0, width, 150));
    return report;
}

// The kind printed follows the visible tab: index 0 is expenses and anything else is receipts.
void TGrapheParPoste::print()
{
    if (!ui::Messages::confirm(QStringLiteral("Confirmez-vous l'impression du graphique ?"), this))
        return;
    auto report = makeReport(tabs_->currentIndex() == 0 ? EntryKind::Expense : EntryKind::Receipt);
    core::report::printReport(*report, data::parametres(), this);
}

} // namespace corvane::finances
