/*
 * Builds the receipts and expenses ledger: a record window and a read-only sheet for one entry, a
 * two-tab list over the receipt and expense tables, their printed and exported forms, and the list
 * window that adds pointing and reconciliation tabs with balance labels. The EntryKind picks the
 * table, amount field, captions and columns throughout, and kindOf derives it from the current
 * tab. The record window keeps its field locks in step with the edited record through table hooks;
 * the list window recomputes both balances whenever a tab reports its count.
 */
#include "finances/ui/LedgerWindows.h"

#include "core/users/Rights.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "finances/Ledger.h"
#include "finances/Pointing.h"
#include "finances/ui/BalanceWindows.h"
#include "finances/ui/PointingTabs.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "outputs/report/TableReport.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QLabel>

namespace corvane::finances {

namespace {

const QString Montant = QStringLiteral("Montant");
// The colour given to the amount field each time its lock is set, in the constructor and in
// applyLocksFor.
const QColor AmountColour(255, 255, 0);
const int receiptHelpContext = 411;
const int expenseHelpContext = 412;

bool isReceipt(EntryKind kind)
{
    return kind == EntryKind::Receipt;
}

QWidget *makeChoice(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::FieldComboBox(table, field, parent);
}

// The fields of the record window and of its sheet.
ui::FormGroup entryGroup(EntryKind kind)
{
    // Receipts get the payer's name and the slip number fields that expenses lack, and a few
    // captions change with the kind; the rest is shared.
    const bool receipt = isReceipt(kind);
    QList<ui::FormItem> items{
        {.field = QStringLiteral("Libelle"),
         .caption = QStringLiteral("Libellé de l'opération"),
         .span = 2,
         .filter = ui::InputFilter::NoSemicolon},
        {.field = amountField(kind), .caption = Montant},
        {.field = QStringLiteral("Date"), .caption = QStringLiteral("Date")},
        {.field = QStringLiteral("Poste"),
         .caption = QStringLiteral("Poste d'affectation"),
         .make = makeChoice},
        {.field = QStringLiteral("Compte"), .caption = QStringLiteral("Compte"), .make = makeChoice},
        {.field = QStringLiteral("Activite"),
         .caption = QStringLiteral("Activité"),
         .reference = QStringLiteral("Activites"),
         .leading = {QString()},
         // The activities carry forecasts and a comment: their list only drops down.
         .listEditor = false}};
    if (receipt)
        items.append({.field = QStringLiteral("Nom du payeur"),
                      .caption = QStringLiteral("Nom du payeur"),
                      .filter = ui::InputFilter::NoSemicolon});
    // Both kinds pick the bank from the NomBanque reference with a blank leading choice, so
    // leaving the bank empty is also an answer.
    items.append(
        {.field = QStringLiteral("Banque"),
         .caption = receipt ? QStringLiteral("Banque du payeur") : QStringLiteral("Banque du destinataire"),
         .reference = QStringLiteral("NomBanque"),
         .leading = {QString()}});
    items.append({.field = QStringLiteral("Num cheque"),
                  .caption = receipt ? QStringLiteral("N° du chèque") : QStringLiteral("N° de chèque"),
                  .filter = ui::InputFilter::NoSemicolon});
    items.append({.field = QStringLiteral("Justificatif"), .caption = QStringLiteral("Justificatif")});
    items.append({.field = QStringLiteral("Divers"),
                  .caption = QStringLiteral("Commentaire éventuel"),
                  .span = 2,
                  .newLine = true,
                  .filter = ui::InputFilter::NoSemicolon});
    // For receipts the read-only slip number opens a new line and the reconciliation mark follows
    // it on that line; for expenses the mark opens the new line itself.
    if (receipt)
        items.append({.field = QStringLiteral("Piece"),
                      .caption = QStringLiteral("N° bordereau remise (pour info)"),
                      .readOnly = true,
                      .newLine = true});
    items.append({.field = QStringLiteral("Rapprochement"),
                  .caption = QStringLiteral("Rapprochement bancaire"),
                  .readOnly = true,
                  .newLine = !receipt});
    return {{}, 2, items};
}

} // namespace

// The table, title, help context and hint all come from the kind; the amount starts unlocked in
// AmountColour until applyLocks runs in prepare.
TEditEntry::TEditEntry(data::ModuleData &md, EntryKind kind, QWidget *parent)
    : RecordWindow(md, ledgerTable(kind), parent)
    , md_(md)
    , kind_(kind)
{
    setWindowTitle(ledgerCaption(kind));
    setHelpContext(isReceipt(kind) ? receiptHelpContext : expenseHelpContext);
    setNewHint(isReceipt(kind) ? QStringLiteral("Nouvelle recette") : QStringLiteral("Nouvelle dépense"));
    addGroup(entryGroup(kind));
    form().setLocked(amountField(kind), false, AmountColour);
}

void TEditEntry::prepare()
{
    form().get<ui::FieldComboBox>(QStringLiteral("Poste"))->setItems(categoryChoices(md_, kind_));
    form().get<ui::FieldComboBox>(QStringLiteral("Compte"))->setItems(accountChoices(settings()));
    // The first configured account is read once here, from index 1 of settings().compte, and
    // captured by value, so the new-entry hook keeps that value until the next prepare.
    const QString firstAccount = settings().compte[1];
    placeHook(data::Table::Event::NewRecord, [this, firstAccount](data::Table &t) {
        ui::BusyCursor busy;
        setNewEntryDefaults(t, kind_, firstAccount);
    });
    // The locks follow the record being edited, and come back after a cancel.
    placeHook(data::Table::Event::BeforeEdit, [this](data::Table &) { applyLocks(); });
    placeHook(data::Table::Event::AfterCancel, [this](data::Table &) { applyLocks(); });
    // postRefusal checks the record for its kind; a refusal is shown as an error and data::Aborted
    // stops the post, so numberNewEntry runs only on a record that passed the checks.
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        const QString refusal = postRefusal(kind_, t);
        if (!refusal.isEmpty()) {
            ui::Messages::error(refusal, this);
            throw data::Aborted{};
        }
        numberNewEntry(md_, t);
    });
    // Locks are set once now, so the record shown on opening is already protected before any edit
    // event fires.
    applyLocks();
}

void TEditEntry::newRecord()
{
    // A new entry is never one of the protected ones.
    applyLocksFor({});
    // Clearing the locks before this call leaves the fields open while the base creates the record
    // and its NewRecord hook fills in the defaults.
    RecordWindow::newRecord();
}

void TEditEntry::focusNewRecord()
{
    // A new entry is typed from its amount.
    if (QWidget *amount = form().widget(amountField(kind_)))
        amount->setFocus(Qt::TabFocusReason);
}

void TEditEntry::applyLocks()
{
    data::Table *t = table();
    // Only a stored record can be protected: with no table, an inactive or empty table, or a
    // record being inserted, entryLocks is not consulted and the default locks apply.
    const bool existing = t && t->isActive() && t->state() != data::Table::State::Insert && !t->isEmpty();
    applyLocksFor(existing ? entryLocks(kind_, *t) : EntryLocks{});
}

void TEditEntry::applyLocksFor(const EntryLocks &locks)
{
    ui::Form &f = form();
    // Date and label go back to white and the amount to AmountColour, whatever the lock; account
    // and category are set with no colour.
    f.setLocked(QStringLiteral("Date"), locks.date, Qt::white);
    f.setLocked(amountField(kind_), locks.amount, AmountColour);
    f.setLocked(QStringLiteral("Compte"), locks.compte);
    f.setLocked(QStringLiteral("Libelle"), locks.libelle, Qt::white);
    f.setLocked(QStringLiteral("Poste"), locks.poste);
}

TVisuEditEntry::TVisuEditEntry(const data::Table &entry, EntryKind kind, QWidget *parent)
    : SheetWindow(entry, parent)
{
    setWindowTitle(ledgerCaption(kind));
    setHelpContext(isReceipt(kind) ? receiptHelpContext : expenseHelpContext);
    addGroup(entryGroup(kind), 0, 0);
}

namespace {

// Grid columns in display order; the amount, cheque number and piece have no width given, and the
// reconciliation mark gets a one-letter heading and width 3.
data::ColumnSet gridColumns(EntryKind kind)
{
    return {{QStringLiteral("Date"), {}, 11},
            {QStringLiteral("Poste"), {}, 22},
            {QStringLiteral("Libelle"), QStringLiteral("Libellé"), 30},
            {amountField(kind), Montant},
            {QStringLiteral("Num cheque"), QStringLiteral("N° chèque")},
            {QStringLiteral("Rapprochement"), QStringLiteral("R"), 3},
            {QStringLiteral("Activite"), QStringLiteral("Activité"), 16},
            {QStringLiteral("Compte"), {}, 16},
            {QStringLiteral("Nom du payeur"), {}, 20},
            {QStringLiteral("Justificatif"), {}, 11},
            {QStringLiteral("Sur bordereau banque"), QStringLiteral("Sur bordereau"), 13},
            {QStringLiteral("Divers"), {}, 20},
            {QStringLiteral("Banque"), {}, 16},
            {QStringLiteral("Piece"), QStringLiteral("Pièce")}};
}

data::ColumnSet printColumns(EntryKind kind)
{
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // Receipts print the account beside the label and the slip number as N° remise; expenses print
    // the cheque number in its place and the account further right. Both keep the date first with
    // no width given.
    if (isReceipt(kind))
        return {{QStringLiteral("Date")},
                {QStringLiteral("Libelle"), QStringLiteral("Libéllé"), 34},
                {QStringLiteral("Compte"), {}, 16},
                {QStringLiteral("Poste"), {}, 30},
                {amountField(kind), Montant, 12, Qt::AlignRight | Qt::AlignVCenter},
                {QStringLiteral("Piece"), QStringLiteral("N° remise"), 9, centred},
                {QStringLiteral("Justificatif"), QStringLiteral("Justif."), 6, centred},
                {QStringLiteral("Activite"), QStringLiteral("Activité"), 16}};
    return {{QStringLiteral("Date")},
            {QStringLiteral("Libelle"), QStringLiteral("Libéllé"), 34},
            {QStringLiteral("Poste"), {}, 30},
            {amountField(kind), Montant, 12, Qt::AlignRight | Qt::AlignVCenter},
            {QStringLiteral("Num cheque"), QStringLiteral("N° chèque"), 10},
            {QStringLiteral("Justificatif"), QStringLiteral("Justif."), 6, centred},
            {QStringLiteral("Compte"), {}, 16},
            {QStringLiteral("Activite"), QStringLiteral("Activité"), 16}};
}

// The workbook's columns: widths in characters as they are, the date, amount
// and number on the right, short codes centred, the amount in euros, and
// every value but the date and the amount as its text.
data::ColumnSet exportColumns(EntryKind kind)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // The amount's format string has sections for positive, negative and zero values, the last
    // printing 0,00 €; Num is exported as text rather than converted to a number.
    return {{.field = QStringLiteral("Date"), .chars = 8, .alignment = right},
            {.field = QStringLiteral("Poste"), .chars = 20},
            {.field = QStringLiteral("Libelle"), .title = QStringLiteral("Intitulé"), .chars = 36},
            {.field = QStringLiteral("Compte"), .chars = 15, .alignment = centred},
            {.field = QStringLiteral("Genre"), .chars = 7, .alignment = centred},
            {.field = amountField(kind),
             .title = Montant,
             .chars = 12,
             .alignment = right,
             .numberFormat = QStringLiteral("######0,00 €;######0,00 €;0,00 €;")},
            {.field = QStringLiteral("Num"), .chars = 10, .alignment = right, .asText = true},
            {.field = QStringLiteral("Piece"), .title = QStringLiteral("Pièce"), .chars = 8},
            {.field = QStringLiteral("Rapprochement"), .chars = 2, .alignment = centred},
            {.field = QStringLiteral("Divers"), .chars = 9},
            {.field = QStringLiteral("Nom du payeur"), .title = QStringLiteral("Nom payeur"), .chars = 17},
            {.field = QStringLiteral("Justificatif"), .chars = 6, .alignment = centred},
            {.field = QStringLiteral("Activite"), .title = QStringLiteral("Activité"), .chars = 10},
            {.field = QStringLiteral("Banque"), .chars = 10},
            {.field = QStringLiteral("Num cheque"), .title = QStringLiteral("N° du chèque"), .chars = 10}};
}

ui::ListTab ledgerTab(EntryKind kind)
{
    const bool receipt = isReceipt(kind);
    const QString word = kindWord(kind);
    // Each tab totals its amount field, with a second figure, dont rapprochées, over the records
    // isReconciledRecord accepts. Deletion first asks deletionRefusal, which can block it, then
    // deletionQuestion for the confirmation, both for the tab's kind.
    ui::ListTab tab{.title =
                        receipt ? QStringLiteral("    Recettes    ") : QStringLiteral("    Dépenses    "),
                    .table = ledgerTable(kind),
                    .singular = word,
                    .plural = kindWordPlural(kind),
                    .columns = gridColumns(kind),
                    .printColumns = printColumns(kind),
                    .exportColumns = exportColumns(kind),
                    .totals = {{.field = amountField(kind),
                                .label = QStringLiteral("Total:"),
                                .part = isReconciledRecord,
                                .partLabel = QStringLiteral("dont rapprochées:")}},
                    .search = {{QStringLiteral("Libéllé"), QStringLiteral("Libelle")},
                               {QStringLiteral("N° de chèque"), QStringLiteral("Num cheque")},
                               {Montant, amountField(kind)},
                               {QStringLiteral("Nom du payeur"), QStringLiteral("Nom du payeur")},
                               {QStringLiteral("Poste"), QStringLiteral("Poste")},
                               {QStringLiteral("Activité"), QStringLiteral("Activite")},
                               {QStringLiteral("N° de pièce"), QStringLiteral("Piece")},
                               {QStringLiteral("Divers"), QStringLiteral("Divers")}},
                    .deletion = {.refusals = {[kind](data::Table &t) { return deletionRefusal(kind, t); }},
                                 .confirmation = [kind](data::Table &) { return deletionQuestion(kind); },
                                 .progress =
                                     [word](data::Table &) {
                                         return QStringLiteral("Suppression de la %1 en cours ...").arg(word);
                                     },
                                 .done =
                                     [word](data::Table &) {
                                         return QStringLiteral("Suppression de la %1 effectuée").arg(word);
                                     },
                                 .thenFirst = true}};
    // "la recette" / "la dépense": the hints name what the tab shows.
    tab.hints = {.remove = QStringLiteral("Supprimer la %1 sélectionnée").arg(word),
                 .modify = QStringLiteral("Modifier la %1 sélectionnée").arg(word),
                 .view = QStringLiteral("Voir la %1 sélectionnée").arg(word),
                 .add = QStringLiteral("Ajouter une %1").arg(word),
                 .first = QStringLiteral("Aller à la première %1").arg(word),
                 .prior = QStringLiteral("Aller à la %1 précédente").arg(word),
                 .next = QStringLiteral("Aller à la %1 suivante").arg(word),
                 .last = QStringLiteral("Aller à la dernière %1").arg(word)};
    return tab;
}

EntryKind kindOf(const ui::ListWindow &w)
{
    // Only tab 1 holds the expenses; every other index, tab 0 and the work tabs alike, gives
    // Receipt. Example: with tab 1 current, openEntry builds an expense window over the expense
    // table.
    return w.currentTab() == 1 ? EntryKind::Expense : EntryKind::Receipt;
}

void openEntry(ui::ListWindow &w, bool asNew)
{
    TEditEntry record(w.modules(), kindOf(w), &w);
    w.editRecord(record, asNew);
}

} // namespace

ui::ListDescription ledgerListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste les recettes et dépenses"), .helpContext = 41};
    // The tab order underpins kindOf's rule: receipts must stay at 0 and expenses at 1.
    desc.tabs = {ledgerTab(EntryKind::Receipt), ledgerTab(EntryKind::Expense)};
    desc.calculator = true;
    desc.add = [](ui::ListWindow &w) { openEntry(w, true); };
    desc.modify = [](ui::ListWindow &w) { openEntry(w, false); };
    desc.view = [](ui::ListWindow &w) { TVisuEditEntry(*w.currentTable(), kindOf(w), &w).showModal(); };
    desc.print = [](ui::ListWindow &w) {
        const EntryKind kind = kindOf(w);
        data::Table &t = *w.currentTable();
        // The bookmark is taken first, so the row the user was on comes back after the report has
        // gone over the table.
        const data::Table::Bookmark back = t.bookmark();
        // The total is summed over every row of the current table before printing and handed to
        // the report as ready text from printedTotalText.
        const QString total = printedTotalText(kind, t.sum(amountField(kind)).all);
        auto report = kind == EntryKind::Receipt ? makeTQrecette(t, total) : makeTQdepense(t, total);
        core::report::printReport(*report, w.modules().parametres(), &w);
        t.gotoBookmark(back);
    };
    // Exporting writes the tabs to Compta.xlsx at font size 8 with no width margin, so each
    // column's width follows its chars as given in exportColumns.
    desc.exportList = core::exportTabs(QStringLiteral("Compta.xlsx"), QStringLiteral(" "),
                                       {.fontSize = 8, .widthMargin = 0});
    desc.hints.exportList = QStringLiteral("Exporter les données comptables vers Excel");
    desc.hints.print = QStringLiteral("Imprimer la liste");
    desc.hints.search = QStringLiteral("Effectuer une recherche");
    return desc;
}

namespace {

std::unique_ptr<core::report::Report> ledgerReport(EntryKind kind, data::Table &t, const QString &totalText,
                                                   const QString &title)
{
    auto report = core::report::makeTableReport(t, printColumns(kind), title, totalText);
    // Landscape with narrow margins, whatever the columns' width.
    report->pageSetup() = core::report::PageSetup::landscape().narrow();
    return report;
}

} // namespace

std::unique_ptr<core::report::Report> makeTQrecette(data::Table &recettes, const QString &totalText,
                                                    const QString &title)
{
    return ledgerReport(EntryKind::Receipt, recettes, totalText, title);
}

std::unique_ptr<core::report::Report> makeTQdepense(data::Table &depenses, const QString &totalText,
                                                    const QString &title)
{
    return ledgerReport(EntryKind::Expense, depenses, totalText, title);
}

TListeCompta::TListeCompta(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, ledgerListDescription(), rights, parent)
{
    // The sort hint sits on the left, then the balance and the reconciled balance labels are
    // pushed right with 20 pixels between them; counted fills in their text.
    hint_ = new QLabel(QStringLiteral("Cliquez sur l'entête de colonne pour trier"), this);
    solde_ = new QLabel(this);
    solde_->setObjectName(QStringLiteral("Soldetxt"));
    rapSolde_ = new QLabel(this);
    rapSolde_->setObjectName(QStringLiteral("RapSoldetxt"));
    topBand()->addWidget(hint_);
    topBand()->addStretch(1);
    topBand()->addWidget(solde_);
    topBand()->addSpacing(20);
    topBand()->addWidget(rapSolde_);
    // The general balance, unless the user has no right on it.
    constexpr int balanceRightsRow = 24;
    QToolButton *bilan = addToolButton(QStringLiteral("&Bilan"), ui::icon(ui::Icon::Chart),
                                       QStringLiteral("Voir le bilan"), Action::Imprimer);
    bilan->setObjectName(QStringLiteral("Bilan"));
    // The button is enabled unless the user has no right on row balanceRightsRow. The click reads
    // the rights letter again, so the balance opens with the letter current at that moment.
    bilan->setEnabled(!core::currentRights().none(balanceRightsRow));
    connect(bilan, &QToolButton::clicked, this, [this] {
        TBilanform(modules(), core::currentRights().letter(balanceRightsRow), this).Affiche();
    });
    // The pointing and reconciliation tabs are built on this window after the base has set up the
    // two ledger tabs; tabChanged, counted, printList and done all consult them through their
    // tab() index.
    pointing_ = new PointingTab(*this);
    reconciliation_ = new ReconciliationTab(*this);
}

void TListeCompta::Affiche()
{
    showModal();
}

void TListeCompta::tabChanged(int tab)
{
    // A tab is a ledger tab when it is neither work tab; only then are the hint and balances shown
    // and the ledger buttons restored. The pointing tab shows the navigator, and the
    // reconciliation tab leaves it as it was.
    const bool ledger = tab != pointing_->tab() && tab != reconciliation_->tab();
    for (QLabel *l : {hint_, solde_, rapSolde_})
        l->setVisible(ledger);
    if (ledger) {
        showLedgerButtons(*this, true, true);
        navigator()->show();
    } else if (tab == pointing_->tab()) {
        navigator()->show();
        pointing_->enter();
    } else {
        reconciliation_->enter();
    }
}

void TListeCompta::openRecord()
{
    // A click on a work row ticks it: no record opens from these tabs.
    if (currentTab() == 0 || currentTab() == 1)
        ListWindow::openRecord();
}

void TListeCompta::printList()
{
    // The reconciliation tab prints its own report; the pointing tab and the ledger tabs use the
    // list's printing.
    if (currentTab() == reconciliation_->tab())
        reconciliation_->print();
    else
        ListWindow::printList();
}

void TListeCompta::done(int result)
{
    // The session's WorkTable is emptied before the base closes the list, so its rows do not
    // outlast the window.
    ui::attempt(this, [&] { modules().session().emptyTable(WorkTable); });
    ListWindow::done(result);
}

void TListeCompta::counted(int tab, int count)
{
    // The count first goes to the work tab it belongs to; the balances are then recomputed from
    // both ledger tables on every count, whichever tab reported it.
    if (tab == pointing_->tab())
        pointing_->counted(count);
    else if (tab == reconciliation_->tab())
        reconciliation_->counted(count);
    // With fewer than two tabs or either ledger table missing, the labels keep their last text.
    if (tabCount() < 2)
        return;
    const data::Table *recettes = table(0);
    const data::Table *depenses = table(1);
    if (!recettes || !depenses)
        return;
    const LedgerTotals totals = ledgerTotals(*recettes, *depenses);
    solde_->setText(balanceText(totals));
    rapSolde_->setText(reconciledBalanceText(totals));
}

} // namespace corvane::finances
