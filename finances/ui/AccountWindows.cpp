/*
 * Builds the account-balance window: a list over the `BilCompte` table whose description supplies
 * the columns, six total labels, printing and spreadsheet export, plus a combo box of the club's
 * named accounts in the top band. Choosing another account calls recompute, which reaches
 * compute() through the description's compute hook. compute() stores the account's totals, and
 * both the labels and the printed summary read them back. Every hook receives only the base
 * ListWindow and casts it back to TBilCompteForm, so this description works only for that class.
 * makeTQbilcompte puts the table's cursor back where it was once the report is built.
 */
#include "finances/ui/AccountWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/ui/ResultExport.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/Report.h"
#include "outputs/workbook/WorkbookExport.h"

#include <QComboBox>
#include <QLabel>

namespace corvane::finances {

namespace {

// Used only by labels built with coloured set: green for a balance that is not negative, red for a
// negative one.
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

// The downcast holds because accountDescription is installed only by TBilCompteForm's constructor;
// any other window given this description would be cast wrongly.
TBilCompteForm &accountWindow(ui::ListWindow &w)
{
    return static_cast<TBilCompteForm &>(w);
}

// The text is rebuilt from the window's current totals each time it is asked for, so it follows
// every compute(). It shows the caption followed by the amount chosen by pick. When coloured is
// set, the colour comes from the amount's sign and the last LabelText field is set; otherwise a
// default QColor is passed.
ui::BandLabel amountLabel(const QString &name, const QString &caption,
                          data::Money (*pick)(const OperationTotals &), bool coloured)
{
    return {.name = name, .text = [caption, pick, coloured](ui::ListWindow &w) {
                const data::Money m = pick(accountWindow(w).totals());
                return ui::LabelText{caption + m.format(),
                                     coloured ? (m.isNegative() ? Red : Green) : QColor(), coloured};
            }};
}

// On screen the columns are Date, Poste, Libellé, Débit, Crédit, Rap., Nom and N° chèque. In
// print, Crédit comes before Débit and the cheque number is dropped.
ui::ListDescription accountDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Bilan du compte"), .helpContext = 49};
    ui::ListTab tab{.table = QStringLiteral("BilCompte"),
                    .singular = QStringLiteral("opération"),
                    .plural = QStringLiteral("opérations"),
                    .columns = {{QStringLiteral("Date"), {}, 11},
                                {QStringLiteral("Poste"), {}, 22},
                                {QStringLiteral("Libelle"), QStringLiteral("Libellé"), 30},
                                {QStringLiteral("Débit")},
                                {QStringLiteral("Crédit")},
                                {QStringLiteral("Rapproche"), QStringLiteral("Rap."), 4},
                                {QStringLiteral("Nom"), {}, 20},
                                {QStringLiteral("Num cheque"), QStringLiteral("N° chèque"), 10}},
                    .printColumns = {{QStringLiteral("Date")},
                                     {QStringLiteral("Poste"), {}, 22},
                                     {QStringLiteral("Libelle"), QStringLiteral("Libellé"), 30},
                                     {QStringLiteral("Crédit"), QStringLiteral("En crédit")},
                                     {QStringLiteral("Débit"), QStringLiteral("En Débit")},
                                     {QStringLiteral("Rapproche"), QStringLiteral("Rap."), 4},
                                     {QStringLiteral("Nom"), {}, 18}}};
    tab.result.compute = [](ui::ListWindow &w) { accountWindow(w).compute(); };
    // The order of this list matters: the loop below moves entries 3 to 5, the reconciled figures,
    // onto the lower line.
    tab.result.labels = {amountLabel(
                             QStringLiteral("LabelDebit"), QStringLiteral("Opérations en Débit: "),
                             [](const OperationTotals &t) { return t.debits; }, false),
                         amountLabel(
                             QStringLiteral("LabelCredit"), QStringLiteral("En Crédit: "),
                             [](const OperationTotals &t) { return t.credits; }, false),
                         amountLabel(
                             QStringLiteral("DifferenceTXT"), QStringLiteral("Solde: "),
                             [](const OperationTotals &t) { return t.balance(); }, true),
                         amountLabel(
                             QStringLiteral("LabelDebitRap"), QStringLiteral("dont rapprochées: Débit: "),
                             [](const OperationTotals &t) { return t.reconciledDebits; }, false),
                         amountLabel(
                             QStringLiteral("LabelCreditRap"), QStringLiteral("Crédit: "),
                             [](const OperationTotals &t) { return t.reconciledCredits; }, false),
                         amountLabel(
                             QStringLiteral("DifferenceTXTRap"), QStringLiteral("Solde: "),
                             [](const OperationTotals &t) { return t.reconciledBalance(); }, true)};
    // Only the reconciled debit, credit and balance labels go below. Reordering the list above
    // changes which labels move.
    for (int k = 3; k < 6; ++k)
        tab.result.labels[k].below = true;
    tab.printSetup.orientation = ui::PrintSetup::Orientation::Portrait;
    desc.tabs = {tab};
    desc.noDelete = true;
    desc.noSearch = true;
    // Printing uses the totals from the last compute() for the summary line and the club
    // parameters held by the window's modules.
    desc.print = [](ui::ListWindow &w) {
        auto report = accountWindow(w).makeTQbilcompte();
        core::report::printReport(*report, w.modules().parametres(), &w);
    };
    // Exports the current table in screen order, with amounts right-aligned. The file name and the
    // sheet title both carry the chosen account's name.
    desc.exportList = [](ui::ListWindow &w) {
        using K = ResultColumn::Kind;
        const Qt::Alignment right = Qt::AlignRight, centre = Qt::AlignHCenter;
        const QList<ResultColumn> columns{
            {QStringLiteral("Date"), QStringLiteral("Date"), 9, K::Date},
            {QStringLiteral("Poste"), QStringLiteral("Poste"), 20},
            {QStringLiteral("Libelle"), QStringLiteral("Libellé"), 50},
            {QStringLiteral("Débit"), QStringLiteral("Débit"), 15, K::Amount, right},
            {QStringLiteral("Crédit"), QStringLiteral("Crédit"), 15, K::Amount, right},
            {QStringLiteral("Rapproche"), QStringLiteral("Rapprochement"), 7, K::Text, centre},
            {QStringLiteral("Nom"), QStringLiteral("Nom du payeur"), 40},
            {QStringLiteral("Num cheque"), QStringLiteral("N° du chèque"), 15}};
        const QString account = static_cast<TBilCompteForm &>(w).accountChoice()->currentText();
        QString done;
        // The status line shows the message in done only when exportResult reports success.
        if (exportResult(*w.currentTable(), columns, QStringLiteral("Bilan compte ") + account + ".xlsx",
                         account, QStringLiteral("Bilan du compte ") + account, &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    desc.hints.print = QStringLiteral("Imprimer le bilan du compte");
    return desc;
}

} // namespace

TBilCompteForm::TBilCompteForm(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, accountDescription(), rights, parent)
{
    auto *caption = new QLabel(QStringLiteral("&Choisissez le compte"), this);
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("DBCompte"));
    caption->setBuddy(choice_);
    // Each account is listed by name, and its number is stored as item data for accountNumber to
    // read back.
    for (const Account &a : namedAccounts(modules().parametres()))
        choice_->addItem(a.name, a.number);
    topBand()->addWidget(caption);
    topBand()->addWidget(choice_);
    topBand()->addStretch(1);
    // This is connected only after the combo is filled, so selecting the first item while it is
    // filled starts no recompute from here.
    connect(choice_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
}

void TBilCompteForm::Affiche()
{
    showModal();
}

// With no selection, currentData is an invalid QVariant and toInt gives 0.
int TBilCompteForm::accountNumber() const
{
    return choice_->currentData().toInt();
}

// The totals are looked up by the account's displayed name, not by its number. The title changes
// only for a number above 0, so with no selection the previous title stays.
void TBilCompteForm::compute()
{
    const QString account = choice_->currentText();
    totals_ = computeAccountBalance(modules().session(), account);
    if (accountNumber() > 0)
        setWindowTitle(accountCaption(modules().parametres(), accountNumber()));
}

// The summary repeats the six label figures from the last compute(). The cursor is bookmarked
// before the report is built and restored after, so the selected row is the same as before
// printing.
std::unique_ptr<core::report::Report> TBilCompteForm::makeTQbilcompte()
{
    data::Table &t = *currentTable();
    const data::Table::Bookmark back = t.bookmark();
    const QString summary =
        QStringLiteral("Opérations en Débit: %1   en Crédit: %2   Solde: %3   dont rapprochées: "
                       "%4   %5   %6")
            .arg(totals_.debits.format(), totals_.credits.format(), totals_.balance().format(),
                 totals_.reconciledDebits.format(), totals_.reconciledCredits.format(),
                 totals_.reconciledBalance().format());
    auto report = core::makeTabReport(*this, windowTitle(), summary);
    t.gotoBookmark(back);
    return report;
}

} // namespace corvane::finances
