/*
 * Two extra tabs of the ledger list window and the printed reconciliation state. PointingTab lists
 * one account's entries and marks them pointed or not, one at a time or by a whole slip.
 * ReconciliationTab compares a bank statement balance with the books up to a date. Both tabs are
 * QObject children of the window. Both add their tab over the same work table (WorkTable) and
 * place their controls with TabTools. Entering a tab rebuilds or empties the shared rows:
 * buildPointingRows refills them for pointing, clearResults empties them, and computeStatement
 * fills them for the reconciliation list that makeTQRapproche prints.
 */
#include "finances/ui/PointingTabs.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "finances/EntryFields.h"
#include "finances/Ledger.h"
#include "finances/Pointing.h"
#include "finances/ReservedWords.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "ui/Attempt.h"
#include "ui/InputFilter.h"
#include "ui/ListWindow.h"
#include "ui/Messages.h"
#include "ui/TDateForm.h"
#include "ui/TabTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace corvane::finances {

using namespace fields;

namespace {

// Work-table columns holding the receipt and the expense amount apart; they are not among the
// ledger's entry fields.
const QString MontantRecette = QStringLiteral("Montant recette");
const QString MontantDepense = QStringLiteral("Montant depense");

// Both tabs read and show this same table, so each one's content replaces the other's.
data::Table *workRows(ui::ListWindow &w)
{
    return w.modules().table(WorkTable);
}

// Column widths are given in characters and turned into pixels with the window's font metrics. The
// returned tab index is what TabTools is bound to. The two nouns are the singular and plural used
// in row counts.
int addWorkTab(ui::ListWindow &w, const QString &title, const data::ColumnSet &columns)
{
    data::Table *rows = workRows(w);
    return w.addTab(title, rows, ui::TabTools::columns(columns, rows->definition(), w.fontMetrics()),
                    QStringLiteral("écriture"), QStringLiteral("écritures"));
}

// Not editable, so only a listed account can be chosen; the width fits at least 20 characters.
QComboBox *accountSelector(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setMinimumContentsLength(20);
    return box;
}

// Fills an account selector with the club's accounts and shows the first.
void offerAccounts(QComboBox *box, const data::Parametres &p)
{
    // The blocker keeps the refill from emitting index signals. Callers such as enter() rebuild or
    // compute on their own after the refill.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(accountChoices(p));
    box->setCurrentIndex(0);
}

} // namespace

// Both work tabs hide the record buttons; the print button is kept only where the caller asks for
// it, as the reconciliation tab does. The "Bilan" widget is looked up by name and skipped when
// absent.
void showLedgerButtons(ui::ListWindow &w, bool shown, bool print)
{
    using Action = ui::ListWindow::Action;
    for (Action a :
         {Action::Ajouter, Action::Supprimer, Action::Modifier, Action::Exporter, Action::Chercher})
        w.setButtonVisible(a, shown);
    w.setButtonVisible(Action::Imprimer, print);
    if (QWidget *bilan = w.findChild<QWidget *>(QStringLiteral("Bilan")))
        bilan->setVisible(shown);
}

namespace {

// Returns the label so it can be created and named in one expression. The names let label() and
// the report find the same texts.
QLabel *named(QLabel *label, const QString &name)
{
    label->setObjectName(name);
    return label;
}

} // namespace

// ------------------------------------------------------------------ pointing

PointingTab::PointingTab(ui::ListWindow &window)
    : QObject(&window)
    , window_(window)
{
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // Column widths are in characters; "R" shows the Rapprochement mark, centred.
    const int tab = addWorkTab(window, QStringLiteral(" Pointage des écritures "),
                               {{Date, {}, 11},
                                {Poste, {}, 22},
                                {Libelle, QStringLiteral("Libellé"), 30},
                                {NumCheque, QStringLiteral("N° chèque"), 10},
                                {Piece, QStringLiteral("Pièce"), 8},
                                {MontantRecette, QStringLiteral("Recette"), 12},
                                {MontantDepense, QStringLiteral("Dépense"), 12},
                                {Rapprochement, QStringLiteral("R"), 3, centred},
                                {NomDuPayeur, {}, 20},
                                {Compte, {}, 16}});
    tools_ = new ui::TabTools(window, tab);
    // The tab's page is taken as the parent of its grid, so the added controls sit on the same
    // page.
    QWidget *page = window.grid(tab)->parentWidget();

    QHBoxLayout *top = tools_->addRowAbove();
    auto *caption = new QLabel(QStringLiteral("Sélection du compte à &pointer"), page);
    compte_ = accountSelector(page, QStringLiteral("DBCompte"));
    caption->setBuddy(compte_);
    check_ = new QCheckBox(QStringLiteral("N'afficher que les écritures non encore pointées"), page);
    check_->setObjectName(QStringLiteral("CheckPointer"));
    // Checked at start, so the first list shows only entries not yet pointed.
    check_->setChecked(true);
    top->addWidget(caption);
    top->addWidget(compte_);
    top->addSpacing(20);
    top->addWidget(check_);
    top->addStretch(1);

    QHBoxLayout *actions = tools_->addRowAbove();
    pointer_ = tools_->addButton(actions, QStringLiteral("Pointe&r"), [this] { mark(true); });
    depointer_ = tools_->addButton(actions, QStringLiteral("&Dépointer"), [this] { mark(false); });
    corriger_ = tools_->addButton(actions, QStringLiteral("C&orriger"), [this] { correct(); },
                                  {.needsRows = true, .changes = false});
    pointer_->setObjectName(QStringLiteral("BtnPointer"));
    depointer_->setObjectName(QStringLiteral("BtnDepointer"));
    corriger_->setObjectName(QStringLiteral("BtnCorriger"));
    actions->addSpacing(40);
    auto *slipCaption = new QLabel(QStringLiteral("Bordereau comp&let"), page);
    slips_ = new QComboBox(page);
    slips_->setObjectName(QStringLiteral("ComboBordereau"));
    slips_->setMinimumContentsLength(8);
    slipCaption->setBuddy(slips_);
    actions->addWidget(slipCaption);
    actions->addWidget(slips_);
    pointSlip_ = tools_->addButton(actions, QStringLiteral("Poin&tage"), [this] { pointWholeSlip(); },
                                   {.needsRows = false, .changes = true});
    pointSlip_->setObjectName(QStringLiteral("BtnPointageBordereau"));
    // Starts disabled. It is enabled only when a non-empty slip is selected and the window is not
    // view-only, as re-checked on each index change and in counted().
    pointSlip_->setEnabled(false);
    actions->addStretch(1);

    // The tick action of TabTools flips the pointing of the current row through toggle().
    tools_->setTick([this] { toggle(); });
    // activated and clicked fire only on user action, so the programmatic refills of the selector
    // do not rebuild the rows twice.
    connect(compte_, &QComboBox::activated, this, [this] { rebuild(); });
    connect(check_, &QCheckBox::clicked, this, [this] { rebuild(); });
    connect(slips_, &QComboBox::currentIndexChanged, this,
            [this] { pointSlip_->setEnabled(!slips_->currentText().isEmpty() && !window_.viewOnly()); });
}

int PointingTab::tab() const
{
    return tools_->tab();
}

// Order matters: buttons are hidden first, then the accounts are refilled with the first one
// shown, the rows are built for that account, and the slip list is refilled.
void PointingTab::enter()
{
    showLedgerButtons(window_, false, false);
    offerAccounts(compte_, window_.modules().parametres());
    rebuild();
    fillSlips();
}

// Slip pointing is re-judged after each count, so it follows the window's view-only state.
void PointingTab::counted(int count)
{
    tools_->follow(count);
    pointSlip_->setEnabled(!slips_->currentText().isEmpty() && !window_.viewOnly());
}

// A failed build is reported by attempt. The cursor goes to the first row only if the table
// opened, and recount then refreshes the counts.
void PointingTab::rebuild()
{
    data::Table *rows = workRows(window_);
    ui::attempt(&window_,
                [&] { buildPointingRows(window_.modules(), compte_->currentText(), check_->isChecked()); });
    if (rows->isActive())
        rows->first();
    window_.recount();
}

// The leading empty item means no slip is selected. The blocker stops currentIndexChanged, so the
// button is disabled here explicitly.
void PointingTab::fillSlips()
{
    const QSignalBlocker block(slips_);
    slips_->clear();
    slips_->addItem(QString());
    ui::attempt(&window_, [&] { slips_->addItems(slipChoices(window_.modules())); });
    slips_->setCurrentIndex(0);
    pointSlip_->setEnabled(false);
}

// Nothing happens in view-only mode or on an empty or closed table. The result stays Unchanged if
// attempt fails, and only a missing ledger entry raises a warning.
void PointingTab::mark(bool pointed)
{
    data::Table *rows = workRows(window_);
    if (window_.viewOnly() || !rows->isActive() || rows->isEmpty())
        return;
    PointResult result = PointResult::Unchanged;
    ui::attempt(&window_, [&] { result = setPointed(window_.modules(), rows->bookmark().rowid, pointed); });
    if (result == PointResult::EntryNotFound)
        ui::Messages::warning(entryNotFoundText(), &window_);
}

void PointingTab::toggle()
{
    // The current row's R mark decides the direction: a reconciled row is unpointed, any other is
    // pointed.
    mark(!isReconciled(workRows(window_)->asString(Rapprochement)));
}

// The row is read again from the session by rowid rather than from the table buffer. Any Genre
// other than ExpenseGenre counts as a receipt, giving tab 0; expenses give tab 1. The tab switch
// happens even when the ledger entry is not found.
void PointingTab::correct()
{
    data::Table *rows = workRows(window_);
    if (!rows->isActive() || rows->isEmpty())
        return;
    const std::optional<data::Record> row =
        data::Query(window_.modules().session(), WorkTable).whereRowid(rows->bookmark().rowid).first();
    if (!row)
        return;
    const bool receipt = row->asString(Genre) != ExpenseGenre;
    const std::optional<data::Record> entry = ledgerEntryOf(window_.modules(), *row);
    window_.setCurrentTab(receipt ? 0 : 1);
    if (!entry) {
        ui::Messages::warning(entryNotFoundText(), &window_);
        return;
    }
    // The record opens only when the ledger tab's table can move to the entry's rowid.
    if (window_.currentTable()->gotoBookmark({entry->rowid()}))
        window_.openRecord();
    window_.recount();
}

void PointingTab::pointWholeSlip()
{
    // The slip number comes from the combo text. The empty leading item gives toInt() 0 and is
    // skipped, as is view-only mode.
    const int number = slips_->currentText().toInt();
    if (number == 0 || window_.viewOnly())
        return;
    ui::attempt(&window_, [&] { finances::pointSlip(window_.modules(), number); });
    data::Table *rows = workRows(window_);
    if (rows->isActive())
        rows->first();
    // The slip list is rebuilt from slipChoices after pointing, which resets the selection and
    // disables the button again.
    fillSlips();
    window_.recount();
}

// ------------------------------------------------------------ reconciliation

ReconciliationTab::ReconciliationTab(ui::ListWindow &window)
    : QObject(&window)
    , window_(window)
{
    const int tab = addWorkTab(window, QStringLiteral(" Etat de rapprochement bancaire "),
                               {{Date, {}, 11},
                                {Libelle, QStringLiteral("Libellé"), 40},
                                {MontantRecette, QStringLiteral("Recette"), 12},
                                {MontantDepense, QStringLiteral("Dépense"), 12},
                                {NumCheque, QStringLiteral("N° chèque"), 10}});
    tools_ = new ui::TabTools(window, tab);
    QWidget *page = window.grid(tab)->parentWidget();
    auto *explanation = new QLabel(
        QStringLiteral("L'état de rapprochement bancaire permet de comparer les soldes de trésoreries "
                       "issus de votre comptabilité avec ceux figurant sur les relevés de banque. Cette "
                       "procédure est indispensable pour vous assurer de la cohérence de votre "
                       "comptabilité."),
        page);
    explanation->setWordWrap(true);
    tools_->addAbove(explanation);

    QHBoxLayout *accountRow = tools_->addRowAbove();
    auto *accountCaption = new QLabel(QStringLiteral("Etat de rapprochement pour le &compte"), page);
    compte_ = accountSelector(page, QStringLiteral("DBCompteRapproch"));
    accountCaption->setBuddy(compte_);
    accountRow->addWidget(accountCaption);
    accountRow->addWidget(compte_);
    accountRow->addSpacing(20);
    auto *dateCaption = new QLabel(QStringLiteral("Calcul de l'état de rapprochement &jusqu'au"), page);
    date_ = new QLineEdit(page);
    date_->setObjectName(QStringLiteral("EditDate"));
    // Each 9 needs a digit and _ shows as the blank. hasAcceptableInput is true only when all
    // eight digits are typed.
    date_->setInputMask(QStringLiteral("99/99/9999;_"));
    date_->setMaximumWidth(date_->fontMetrics().averageCharWidth() * 14);
    ui::startEmptyMaskAtFirstPosition(date_);
    // Lets eventFilter check the date when the field loses focus.
    date_->installEventFilter(this);
    dateCaption->setBuddy(date_);
    auto *dateButton = new QToolButton(page);
    dateButton->setText(QStringLiteral("..."));
    dateButton->setToolTip(QStringLiteral("Choisir la date dans le calendrier"));
    accountRow->addWidget(dateCaption);
    accountRow->addWidget(date_);
    accountRow->addWidget(dateButton);
    accountRow->addStretch(1);

    auto *heading = new QLabel(QStringLiteral("Votre relevé bancaire"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    tools_->addAbove(heading);
    QHBoxLayout *balanceRow = tools_->addRowAbove();
    soldeReleve_ = named(new QLabel(page), QStringLiteral("SoldeReleveTXT"));
    solde_ = new QLineEdit(page);
    solde_->setObjectName(QStringLiteral("EditSolde"));
    solde_->setMaximumWidth(solde_->fontMetrics().averageCharWidth() * 16);
    solde_->setAlignment(Qt::AlignRight);
    ui::setInputFilter(solde_, ui::InputFilter::Amount);
    soldeReleve_->setBuddy(solde_);
    balanceRow->addWidget(soldeReleve_);
    balanceRow->addWidget(solde_);
    balanceRow->addSpacing(20);
    calculer_ = tools_->addButton(balanceRow, QStringLiteral("C&alculer l'état"), [this] { compute(); },
                                  {.needsRows = false, .changes = false});
    calculer_->setObjectName(QStringLiteral("BtnCalculer"));
    balanceRow->addStretch(1);
    listeNonRapproche_ = named(new QLabel(page), QStringLiteral("ListeNonRapprocheTXT"));
    tools_->addAbove(listeNonRapproche_);

    totalNonRapproche_ = named(new QLabel(page), QStringLiteral("TotalNonRaprocheTXT"));
    tools_->addBelow(totalNonRapproche_);
    auto *results = new QWidget(page);
    auto *grid = new QGridLayout(results);
    grid->setContentsMargins(4, 0, 4, 0);
    // Builds one grid line: a bold caption in column 0, an optional phrase in column 1 and a bold
    // right-aligned amount named for lookup in column 2. It returns the amount label. Column 3
    // stretches, keeping the three on the left.
    auto result = [&](int line, const QString &caption, QLabel *phrase, const QString &name) {
        auto *c = new QLabel(caption, results);
        c->setFont(bold);
        grid->addWidget(c, line, 0);
        if (phrase)
            grid->addWidget(phrase, line, 1);
        auto *amount = named(new QLabel(results), name);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setFont(bold);
        grid->addWidget(amount, line, 2);
        return amount;
    };
    phraseTheo_ = named(new QLabel(results), QStringLiteral("PhraseSoldeTheoTXT"));
    phraseReel_ = named(new QLabel(results), QStringLiteral("PhraseSoldeReelTXT"));
    soldeTheo_ = result(0, QStringLiteral("Solde théorique dans le logiciel:"), phraseTheo_,
                        QStringLiteral("SoldeTheoTXT"));
    soldeReel_ = result(1, QStringLiteral("Solde réel dans le logiciel:"), phraseReel_,
                        QStringLiteral("SoldeReelTXT"));
    soldeFinal_ = result(2, QStringLiteral("Différence entre le solde théorique et le solde réel:"), nullptr,
                         QStringLiteral("SoldeFinalTXT"));
    grid->setColumnMinimumWidth(2, results->fontMetrics().averageCharWidth() * 16);
    grid->setColumnStretch(3, 1);
    tools_->addBelow(results);
    verdict_ = named(new QLabel(page), QStringLiteral("PhraseFinaleTXT"));
    verdict_->setAlignment(Qt::AlignHCenter);
    verdict_->setFont(bold);
    tools_->addBelow(verdict_);

    // Any change of date, balance or account clears the computed results through inputsChanged.
    connect(date_, &QLineEdit::textChanged, this, [this] { inputsChanged(); });
    connect(solde_, &QLineEdit::textChanged, this, [this] { inputsChanged(); });
    connect(compte_, &QComboBox::activated, this, [this] { inputsChanged(); });
    connect(dateButton, &QToolButton::clicked, this, [this] { chooseDate(); });
    writeDateTexts();
    // Stays disabled until counted() finds both inputs given.
    calculer_->setEnabled(false);
}

int ReconciliationTab::tab() const
{
    return tools_->tab();
}

QLabel *ReconciliationTab::label(const QString &name) const
{
    return window_.findChild<QLabel *>(name);
}

// Checks only that the date mask is full and the balance is not blank. compute() does the parsing
// that can still refuse them.
bool ReconciliationTab::inputsGiven() const
{
    return date_->hasAcceptableInput() && !solde_->text().trimmed().isEmpty();
}

// The navigator is detached and hidden on this tab. Results are recomputed only when both inputs
// parse; otherwise clearResults empties the work table, including any rows the pointing tab built.
void ReconciliationTab::enter()
{
    showLedgerButtons(window_, false, true);
    window_.navigator()->setTable(nullptr);
    window_.navigator()->hide();
    offerAccounts(compte_, window_.modules().parametres());
    writeDateTexts();
    if (inputsGiven() && parseStatementDate(date_->text()) && parseStatementAmount(solde_->text())) {
        compute();
    } else {
        clearResults();
    }
}

void ReconciliationTab::counted(int count)
{
    Q_UNUSED(count);
    tools_->follow(count);
    calculer_->setEnabled(inputsGiven());
    // Printing is allowed only once a statement has been computed.
    window_.button(ui::ListWindow::Action::Imprimer)->setEnabled(statement_.has_value());
}

void ReconciliationTab::writeDateTexts()
{
    // displayText keeps the mask's blank characters, so a half-typed date appears in the captions
    // with its underscores.
    const QString d = date_->displayText();
    listeNonRapproche_->setText(unpointedListText(d));
    soldeReleve_->setText(statementBalanceText(d));
    phraseTheo_->setText(theoreticalPhrase(d));
    phraseReel_->setText(realPhrase(d));
}

void ReconciliationTab::inputsChanged()
{
    // What was computed no longer answers what is typed.
    writeDateTexts();
    clearResults();
}

void ReconciliationTab::clearResults()
{
    // Resetting the statement disables printing at the next count, and the work table is emptied
    // with it.
    statement_.reset();
    for (QLabel *l : {totalNonRapproche_, soldeTheo_, soldeReel_, soldeFinal_, verdict_})
        l->clear();
    ui::attempt(&window_, [&] { window_.modules().session().emptyTable(WorkTable); });
    window_.recount();
}

void ReconciliationTab::compute()
{
    // The date is checked before the amount; the first invalid one gets an error and takes the
    // focus.
    const std::optional<QDate> d = parseStatementDate(date_->text());
    if (!d) {
        ui::Messages::error(invalidDateText(), &window_);
        date_->setFocus();
        return;
    }
    const std::optional<data::Money> s = parseStatementAmount(solde_->text());
    if (!s) {
        ui::Messages::error(QStringLiteral("Vous devez mettre un montant valide"), &window_);
        solde_->setFocus();
        return;
    }
    std::optional<ReconciliationStatement> computed;
    ui::attempt(&window_,
                [&] { computed = computeStatement(window_.modules(), compte_->currentText(), *d, *s); });
    // When computeStatement fails inside attempt, statement_ and the labels are left untouched.
    if (!computed)
        return;
    statement_ = computed;
    writeDateTexts();
    totalNonRapproche_->setText(unpointedTotalText(statement_->unpointed));
    soldeTheo_->setText(statement_->theoretical().format());
    soldeReel_->setText(statement_->real.format());
    soldeFinal_->setText(statement_->difference().format());
    verdict_->setText(verdictText(*statement_));
    QPalette pal = verdict_->palette();
    // The verdict is green (0, 128, 0) when the statement is correct and red otherwise; the report
    // uses the same colours.
    pal.setColor(QPalette::WindowText, statement_->correct() ? QColor(0, 128, 0) : QColor(Qt::red));
    verdict_->setPalette(pal);
    data::Table *rows = workRows(window_);
    if (rows->isActive())
        rows->first();
    window_.recount();
}

void ReconciliationTab::chooseDate()
{
    // The calendar starts on today unless the field holds at least one digit. A partly typed date
    // that does not parse raises an error, and no calendar opens.
    QDate initial = QDate::currentDate();
    if (date_->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
        const std::optional<QDate> typed = parseStatementDate(date_->text());
        if (!typed) {
            ui::Messages::error(invalidDateText(), &window_);
            return;
        }
        initial = *typed;
    }
    if (const std::optional<QDate> chosen = ui::TDateForm::choose(initial, &window_))
        date_->setText(chosen->toString(QStringLiteral("dd/MM/yyyy")));
}

bool ReconciliationTab::eventFilter(QObject *watched, QEvent *event)
{
    // The check runs only on focus-out of a date with at least one digit that does not parse; an
    // untouched mask passes. The message and the refocus are queued with singleShot(0) so they run
    // after the focus change, not inside the FocusOut event. The event is still passed on, not
    // consumed.
    if (watched == date_ && event->type() == QEvent::FocusOut &&
        date_->text().contains(QRegularExpression(QStringLiteral("\\d"))) &&
        !parseStatementDate(date_->text())) {
        // Refused, and the officer put back in the field.
        QTimer::singleShot(0, this, [this] {
            ui::Messages::error(invalidDateText(), &window_);
            date_->setFocus();
        });
    }
    return QObject::eventFilter(watched, event);
}

void ReconciliationTab::print()
{
    // Without a computed statement there is nothing to print. The report reads the work rows, and
    // the cursor goes back to the first row after printing.
    if (!statement_)
        return;
    data::Table *rows = workRows(window_);
    auto report = makeTQRapproche(*rows, *statement_, date_->displayText());
    core::report::printReport(*report, window_.modules().parametres(), &window_);
    if (rows->isActive())
        rows->first();
}

// A portrait report of the computed statement over the work rows. Its label names match those of
// the on-screen labels.
std::unique_ptr<core::report::Report> makeTQRapproche(data::Table &rows, const ReconciliationStatement &s,
                                                      const QString &dateText)
{
    using namespace core::report;
    auto report = std::make_unique<Report>(QStringLiteral("Etat de rapprochement"), PageSetup::portrait());
    report->setSource(&rows);
    addStandardFrame(*report);
    const double w = report->bandWidth();
    const TextStyle plain = TextStyle().size(10);
    const TextStyle bold = TextStyle(plain).bold();
    const TextStyle right = TextStyle(bold).align(Qt::AlignRight | Qt::AlignVCenter);
    Band &title = report->titleBand();
    // A 52-high title band with four lines, each 6 high, at 22, 29, 36 and 44.
    title.setHeight(52);
    title.label(QStringLiteral("Compte: ") + s.account, QRectF(0, 22, w, 6), bold)
        .named(QStringLiteral("QCompte"));
    title
        .label(QStringLiteral("Calcul de l'état de rapprochement jusqu'au") + QLatin1Char(' ') + dateText,
               QRectF(0, 29, w, 6), plain)
        .named(QStringLiteral("QjusquauTXT"));
    title
        .label(statementBalanceText(dateText) + QStringLiteral(":    ") + s.statementBalance.format(),
               QRectF(0, 36, w, 6), plain)
        .named(QStringLiteral("QsoldeReleveTXT"));
    title.label(unpointedListText(dateText), QRectF(0, 44, w, 6), bold)
        .named(QStringLiteral("QListeNonRapprocheTXT"));
    // The libellé takes what the fixed columns leave: 25 + (w − 85) + 30 + 30 = w.
    addColumns(*report, {{QStringLiteral("Date"), Date, 25, Qt::AlignHCenter},
                         {QStringLiteral("Libéllé"), Libelle, w - 25 - 60},
                         {QStringLiteral("Recettes"), MontantRecette, 30, Qt::AlignRight},
                         {QStringLiteral("Dépenses"), MontantDepense, 30, Qt::AlignRight}});
    Band &summary = report->summary(44);
    summary.label(unpointedTotalText(s.unpointed), QRectF(0, 2, w, 6), bold)
        .named(QStringLiteral("TotalNonRaprocheTXT"));
    const struct {
        QString caption, phrase, amount, name;
    } lines[] = {{QStringLiteral("Solde théorique dans le logiciel:"), theoreticalPhrase(dateText),
                  s.theoretical().format(), QStringLiteral("SoldeTheoTXT")},
                 {QStringLiteral("Solde réel dans le logiciel:"), realPhrase(dateText), s.real.format(),
                  QStringLiteral("SoldeReelTXT")},
                 {QStringLiteral("Différence entre le solde théorique et le solde réel:"), QString(),
                  s.difference().format(), QStringLiteral("SoldeFinalTXT")}};
    // The three result lines start at 10 and step by 10: captions at 10, 20 and 30, each small
    // italic phrase 5 lower, and each amount right-aligned in the last 40. The verdict then sits
    // at y + 2 = 42.
    double y = 10;
    for (const auto &l : lines) {
        summary.label(l.caption, QRectF(0, y, 95, 6), bold);
        summary.label(l.phrase, QRectF(0, y + 5, w - 40, 5), TextStyle().size(8).italic());
        summary.label(l.amount, QRectF(w - 40, y, 40, 6), right).named(l.name);
        y += 10;
    }
    TextStyle verdict = TextStyle(bold).align(Qt::AlignHCenter | Qt::AlignVCenter);
    verdict.color = s.correct() ? QColor(0, 128, 0) : QColor(Qt::red);
    summary.label(verdictText(s), QRectF(0, y + 2, w, 6), verdict).named(QStringLiteral("PhraseFinaleTXT"));
    return report;
}

} // namespace corvane::finances
