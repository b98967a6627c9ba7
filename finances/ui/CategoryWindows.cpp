/*
 * Provides the windows for the accounting categories: the edit form TEditPoste, the read-only
 * sheet TVisuEditPoste and the list TListePostes, with its up and down moves and its budget
 * balance label. categoryListDescription wires the list: add and modify open a TEditPoste through
 * editRecord, view opens the sheet, and deletion first asks categoryDeletionRefusal, then asks for
 * confirmation. TEditPoste's prepare installs table hooks that set defaults on a new record and
 * remember the name and season forecasts before an edit. At post time the hooks check for a
 * refusal, spread any season figure typed by hand, sum the forecasts and rename the category's
 * entries when the name changed. counted, given a row count, refreshes the move buttons and the
 * balance text.
 */
#include "finances/ui/CategoryWindows.h"

#include "data/ModuleData.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "finances/Categories.h"
#include "finances/ReservedWords.h"
#include "outputs/lists/ListOutputs.h"
#include "ui/Attempt.h"
#include "ui/DataGrid.h"
#include "ui/Messages.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace corvane::finances {

namespace {

const QString Postes = QStringLiteral("Postes");
const QString Poste = QStringLiteral("Poste");
const int listHelpContext = 42;
const int recordHelpContext = 421;
// Excel number format put on every amount column of the export.
const QString AmountFormat = QStringLiteral("######0,00 €;######0,00 €;0,00 €;");

// Month 1 to 12 in French standalone form with its first letter raised, e.g. 1 gives "Janvier".
QString monthName(int month)
{
    QString name = QLocale(QLocale::French, QLocale::France).standaloneMonthName(month);
    // QLocale gives an empty name for a month outside 1..12; the guard keeps name[0] from indexing
    // an empty string.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString monthField(bool receipts, int month)
{
    // Turns the bool into the entry kind that forecastMonthField expects: true for receipts, false
    // for expenses.
    return forecastMonthField(receipts ? EntryKind::Receipt : EntryKind::Expense, month);
}

QString quoted(const QString &word)
{
    return QLatin1Char('"') + word + QLatin1Char('"');
}

// The name, number, kinds and season forecasts: the record window and the
// sheet show the same.
ui::FormGroup categoryGroup()
{
    // Two columns, with the name spanning both; the same group is used by the edit form and by the
    // sheet.
    return {{},
            2,
            {{.field = Poste, .caption = QStringLiteral("Libellé du poste d'affectation"), .span = 2},
             {QStringLiteral("Num"), QStringLiteral("N° de poste")},
             {},
             {QStringLiteral("TypeR"), QStringLiteral("Poste en recette")},
             {QStringLiteral("TypeD"), QStringLiteral("Poste en dépense")},
             {QStringLiteral("Montant Prevu R"), QStringLiteral("Prévision en recette")},
             {QStringLiteral("Montant prevu D"), QStringLiteral("Prévision en dépense")},
             {.field = QStringLiteral("Prevglobale"),
              .caption = QStringLiteral("Prévision globale"),
              .readOnly = true}}};
}

// The months of one kind as caption/value pairs, for the sheet.
ui::FormGroup monthsGroup(bool receipts)
{
    // Four columns, so the twelve months fall into three rows.
    ui::FormGroup g{receipts ? QStringLiteral("Prévisions mensuelles en recette")
                             : QStringLiteral("Prévisions mensuelles en dépense"),
                    4};
    for (int m = 1; m <= 12; ++m)
        g.items.append({monthField(receipts, m), monthName(m)});
    return g;
}

} // namespace

// ---------------------------------------------------------------- TEditPoste

TEditPoste::TEditPoste(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Postes, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Fiche de poste d'affectation"));
    setHelpContext(recordHelpContext);
    ui::FormGroup main = categoryGroup();
    // Returns a widget factory for one kind; each factory makes a "Répartir" button whose click
    // spreads that kind's annual forecast over the months.
    auto spreadButton = [this](bool receipts) {
        return [this, receipts](QWidget *parent) {
            auto *b = new QPushButton(QStringLiteral("Répartir"), parent);
            b->setObjectName(receipts ? QStringLiteral("RepartiRecettes")
                                      : QStringLiteral("RepartiDepenses"));
            b->setToolTip(QStringLiteral("Répartir la prévision annuelle sur les douze mois"));
            connect(b, &QPushButton::clicked, this, [this, receipts] { spread(receipts); });
            return b;
        };
    };
    // Each button sits beside its own annual forecast field.
    main.item(QStringLiteral("Montant Prevu R")).beside = spreadButton(true);
    main.item(QStringLiteral("Montant prevu D")).beside = spreadButton(false);
    addGroup(main);

    // A grid of twelve month columns with one line for receipts and one for expenses, each cell
    // bound to its month field.
    ui::FormTable months{.title = QStringLiteral("Répartition mensuelle")};
    QStringList receipts, expenses;
    for (int m = 1; m <= 12; ++m) {
        months.columns.append(monthName(m));
        receipts.append(monthField(true, m));
        expenses.append(monthField(false, m));
    }
    months.lines = {{QStringLiteral("Recettes"), receipts}, {QStringLiteral("Dépenses"), expenses}};
    addTable(months);

    // The remark is always shown; the two explanations are shown only on a reserved category, by
    // showReserved.
    auto *remark = new QLabel(QStringLiteral("Remarque: Le poste ") + quoted(FeeCategory) +
                              QStringLiteral(" est créé automatiquement par le logiciel"));
    explanation_ =
        new QLabel(QStringLiteral("Le compte ") + quoted(FeeCategory) +
                   QStringLiteral(" est utilisé automatiquement par le logiciel pour enregistrer les "
                                  "cotisations en comptabilité."));
    explanation_->setObjectName(QStringLiteral("Explication"));
    explanation2_ =
        new QLabel(QStringLiteral("Le compte ") + quoted(InternalTransferCategory) +
                   QStringLiteral(" sert à enregistrer les opérations qui ont lieu entre les comptes "
                                  "bancaires du club, il n'est pas comptabilisé dans le bilan "
                                  "général."));
    explanation2_->setObjectName(QStringLiteral("Explication2"));
    for (QLabel *l : {remark, explanation_, explanation2_}) {
        l->setWordWrap(true);
        addPanel(l);
    }
}

void TEditPoste::prepare()
{
    placeHook(data::Table::Event::NewRecord, [this](data::Table &t) {
        setNewCategoryDefaults(t);
        // Clears the remembered season figures, so a new record is never compared with the figures
        // of the record shown before it.
        seasonsBeforeEdit_ = {};
    });
    // The name as it was when the edit began: the entries follow a new one.
    placeHook(data::Table::Event::BeforeEdit, [this](data::Table &t) {
        nameBeforeEdit_ = t.asString(Poste);
        // Remembered so that, at post time, a season figure changed by hand can be told apart from
        // one produced by spreading.
        seasonsBeforeEdit_ = seasonForecasts(t);
    });
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        // The Insert state marks a new record, which is checked as new and is never renamed.
        const bool isNew = t.state() == data::Table::State::Insert;
        if (const auto refusal = categoryRefusal(t, isNew)) {
            // Whether the refusal is an error or a warning changes only the message box; either
            // way the post is aborted.
            if (refusal->error)
                ui::Messages::error(refusal->text, this);
            else
                ui::Messages::warning(refusal->text, this);
            // Throwing Aborted stops the post, so nothing of the record is saved.
            throw data::Aborted{};
        }
        // The season figures are the sums of their months: one typed without
        // "Répartir" is spread on the officer's word, never dropped unsaid.
        while (const auto kind = seasonTypedApart(t, seasonsBeforeEdit_)) {
            const QString question = QStringLiteral("Répartir la prévision de %1 sur les douze mois ?")
                                         .arg(seasonForecast(t, *kind).format());
            // Declining any one question aborts the whole post; each accepted question spreads one
            // kind before the loop asks again.
            if (!ui::Messages::confirm(question, this))
                throw data::Aborted{};
            spreadForecast(t, *kind);
        }
        // Runs after the spreading, so the sums include the months just filled.
        sumForecasts(t);
        // Inside the post's transaction: the category and its entries are
        // renamed together or not at all.
        const QString name = t.asString(Poste);
        // No rename for a new record, when no name was recorded before the edit, or when the name
        // is unchanged.
        if (isNew || nameBeforeEdit_.isEmpty() || name == nameBeforeEdit_)
            return;
        try {
            renameCategory(md_.session(), nameBeforeEdit_, name);
        } catch (const data::KeyViolation &) {
            ui::Messages::error(
                QStringLiteral("Impossible de renommer le poste « %1 » en « %2 » :\rune écriture "
                               "du même jour, du même libellé et du même compte existe déjà "
                               "sous ce nom.")
                    .arg(nameBeforeEdit_, name),
                this);
            throw data::Aborted{};
        }
    });
    // Sets the lock and explanations for the record shown when the window opens.
    showReserved();
}

void TEditPoste::tableStateChanged(data::Table::State state)
{
    Q_UNUSED(state);
    // Every state change, including the switch into Insert, sets the lock again.
    showReserved();
}

// A reserved category keeps its name; both explanations show on it.
void TEditPoste::showReserved()
{
    data::Table *t = table();
    // Only a stored record whose name isReservedCategory accepts counts as reserved; a record
    // being inserted is never locked, even if typed with a reserved name.
    const bool reserved = t && t->isActive() && t->state() != data::Table::State::Insert && !t->isEmpty() &&
                          isReservedCategory(t->asString(Poste));
    // Locks the Poste field with a white background.
    form().setLocked(Poste, reserved, Qt::white);
    explanation_->setVisible(reserved);
    explanation2_->setVisible(reserved);
}

void TEditPoste::spread(bool receipts)
{
    data::Table *t = table();
    // Nothing to spread on a missing or closed table, or on an empty one that is not being edited.
    if (!t || !t->isActive() || (t->isEmpty() && !t->isEditing()))
        return;
    ui::attempt(this, [&] { spreadForecast(*t, receipts ? EntryKind::Receipt : EntryKind::Expense); });
    // Posting goes through the BeforePost hook above, with its refusal check, sums and rename.
    post();
}

// ---------------------------------------------------------------- TVisuEditPoste

TVisuEditPoste::TVisuEditPoste(const data::Table &postes, QWidget *parent)
    : SheetWindow(postes, parent)
{
    setWindowTitle(QStringLiteral("Fiche du poste"));
    setHelpContext(recordHelpContext);
    // Stacked in rows 0 to 2: the category fields, then the receipt months, then the expense
    // months.
    addGroup(categoryGroup(), 0, 0);
    addGroup(monthsGroup(true), 1, 0);
    addGroup(monthsGroup(false), 2, 0);
}

// ---------------------------------------------------------------- TListePostes

namespace {

data::ColumnSet gridColumns()
{
    // The fixed columns, then twelve receipt months and twelve expense months, e.g. "Rec. Janvier"
    // then "Dép. Janvier".
    data::ColumnSet columns{{QStringLiteral("Num"), QStringLiteral("N°"), 5},
                            {Poste, {}, 30},
                            {QStringLiteral("TypeR"), QStringLiteral("Recette"), 8},
                            {QStringLiteral("TypeD"), QStringLiteral("Dépense"), 8},
                            {QStringLiteral("Montant Prevu R"), QStringLiteral("Prévision recette"), 17},
                            {QStringLiteral("Montant prevu D"), QStringLiteral("Prévision dépense"), 17},
                            {QStringLiteral("Prevglobale"), QStringLiteral("Prévision globale"), 17}};
    for (bool receipts : {true, false})
        for (int m = 1; m <= 12; ++m)
            columns.append({monthField(receipts, m),
                            (receipts ? QStringLiteral("Rec. ") : QStringLiteral("Dép. ")) + monthName(m),
                            12});
    return columns;
}

// "Postes.xlsx": widths as they are, the flags centred, the amounts on the
// right in euros, every value but the amounts as its text.
data::ColumnSet exportColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    auto amount = [&](const QString &field, const QString &title) {
        return data::ListColumn{
            .field = field, .title = title, .chars = 10, .alignment = right, .numberFormat = AmountFormat};
    };
    data::ColumnSet columns{
        {.field = QStringLiteral("Num"), .title = QStringLiteral("Numéro"), .chars = 10, .asText = true},
        {.field = Poste, .title = QStringLiteral("Nom du poste"), .chars = 30},
        {.field = QStringLiteral("TypeR"),
         .title = QStringLiteral("En recette"),
         .chars = 8,
         .alignment = centred},
        {.field = QStringLiteral("TypeD"),
         .title = QStringLiteral("En dépense"),
         .chars = 8,
         .alignment = centred},
        amount(QStringLiteral("Montant Prevu R"), QStringLiteral("Montant recette prévu")),
        amount(QStringLiteral("Montant prevu D"), QStringLiteral("Montant dépense prévu")),
        amount(QStringLiteral("Prevglobale"), QStringLiteral("Prevision globale"))};
    for (bool receipts : {true, false})
        for (int m = 1; m <= 12; ++m)
            columns.append(amount(monthField(receipts, m),
                                  (receipts ? QStringLiteral("Prev Rec ") : QStringLiteral("Prev Dep ")) +
                                      monthName(m)));
    return columns;
}

void openCategory(ui::ListWindow &w, bool asNew)
{
    // Built on the stack; editRecord opens it on a new record when asNew is true, otherwise on the
    // current one.
    TEditPoste record(w.modules(), &w);
    w.editRecord(record, asNew);
}

} // namespace

ui::ListDescription categoryListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des postes d'affectation comptable"),
                             .helpContext = listHelpContext};
    auto name = [](data::Table &t) { return t.asString(Poste); };
    desc.tabs = {
        {.title = Postes,
         .table = Postes,
         .singular = QStringLiteral("poste"),
         .plural = QStringLiteral("postes"),
         .columns = gridColumns(),
         .exportColumns = exportColumns(),
         .deletion = {.refusals = {[](data::Table &t) {
                          // A refusal, counted as an error, stops the deletion before any
                          // confirmation is asked.
                          return categoryDeletionRefusal(*t.session(), t.asString(Poste));
                      }},
                      .refusalsAreErrors = true,
                      .confirmation = [name](data::Table &t) { return categoryDeletionQuestion(name(t)); },
                      .progress =
                          [name](data::Table &t) {
                              return QStringLiteral("Suppression du poste %1 en cours ...").arg(name(t));
                          },
                      .done =
                          [name](data::Table &t) {
                              return QStringLiteral("Suppression du poste %1 effectuée").arg(name(t));
                          },
                      .thenFirst = true}}};
    desc.noSearch = true;
    // Add and modify share openCategory and differ only in asNew.
    desc.add = [](ui::ListWindow &w) { openCategory(w, true); };
    desc.modify = [](ui::ListWindow &w) { openCategory(w, false); };
    desc.view = [](ui::ListWindow &w) { TVisuEditPoste(*w.currentTable(), &w).showModal(); };
    desc.exportList =
        core::exportTabs(QStringLiteral("Postes.xlsx"), QStringLiteral("Liste des postes comptables"),
                         {.fontSize = 8, .widthMargin = 0});
    desc.hints.remove = QStringLiteral("Supprimer le poste sélectionné");
    desc.hints.modify = QStringLiteral("Modifier le poste sélectionné");
    desc.hints.add = QStringLiteral("Ajouter un nouveau poste");
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    return desc;
}

TListePostes::TListePostes(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, categoryListDescription(), rights, parent)
{
    // Each button sits in the top band and calls move with its step: -1 for up, +1 for down.
    auto moveButton = [this](const QString &name, const QString &text, const QString &hint,
                             Qt::ArrowType arrow, int step) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setArrowType(arrow);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, [this, step] { move(step); });
        topBand()->addWidget(b);
        return b;
    };
    up_ = moveButton(QStringLiteral("Monter"), QStringLiteral("M&onter"),
                     QStringLiteral("Déplacer le poste vers le haut"), Qt::UpArrow, -1);
    down_ = moveButton(QStringLiteral("Descendre"), QStringLiteral("&Descendre"),
                       QStringLiteral("Déplacer le poste vers le bas"), Qt::DownArrow, 1);
    topBand()->addSpacing(12);
    topBand()->addWidget(
        new QLabel(QStringLiteral("Double  cliquez sur le poste sélectionné pour le modifier"), this));
    topBand()->addStretch(1);
    // The balance label sits at the end of the first tab's band; counted fills its text and
    // colour.
    equilibrage_ = new QLabel(this);
    equilibrage_->setObjectName(QStringLiteral("Equilibrage"));
    tabBand(0)->addStretch(1);
    tabBand(0)->addWidget(equilibrage_);
    setViewHint(QStringLiteral("Voir le poste sélectionné"));
    // The grid shows the stored order, which Monter and Descendre change and
    // every choice list follows: a sorted view would make them swap other
    // neighbours than those on screen.
    grid(0)->setSortable(false);
}

void TListePostes::Affiche()
{
    showModal();
}

void TListePostes::move(int step)
{
    data::Table *t = currentTable();
    // With no table or view-only rights, nothing moves.
    if (!t || viewOnly())
        return;
    // moveCategory changes the stored order by one place in the direction of step.
    ui::attempt(this, [&] { moveCategory(*t, step); });
}

void TListePostes::counted(int tab, int count)
{
    Q_UNUSED(tab);
    // Reads table 0 whichever tab was counted, since the balance concerns the categories.
    const data::Table *t = table(0);
    if (!t || !equilibrage_)
        return;
    // Moving needs at least two rows, as well as rights that are not view-only.
    up_->setEnabled(!viewOnly() && count > 1);
    down_->setEnabled(!viewOnly() && count > 1);
    const BudgetBalance b = budgetBalance(*t);
    // The outcome picks the colour: profit green, loss red, anything else black.
    const QColor colour = b.outcome == BudgetOutcome::Profit ? QColor(0, 128, 0)
                          : b.outcome == BudgetOutcome::Loss ? QColor(Qt::red)
                                                             : QColor(Qt::black);
    equilibrage_->setText(b.text);
    equilibrage_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour.name()));
}

} // namespace corvane::finances
