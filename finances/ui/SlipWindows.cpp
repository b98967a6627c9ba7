/*
 * Supplies the windows for cheque and cash deposit slips: an editing record window, a read-only
 * sheet, and the list window that connects them. TEditBordereau pairs the slip form with a check
 * panel of receipts that can be ticked onto the slip and, for cash, with steppers for the note and
 * coin counts. The number lock and the cash total are recomputed on field changes and panel
 * callbacks. The list description sends Ajouter and Modifier to a temporary TEditBordereau, Voir
 * to TVisuEditBordereau and Imprimer to printSlip, and leaves the deletion rules to the slip
 * functions.
 */
#include "finances/ui/SlipWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/StoreError.h"
#include "finances/ui/SlipReports.h"
#include "ui/CheckPanel.h"
#include "ui/FieldStepper.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace corvane::finances {

namespace {

// These names must match the slip table's fields, because the form, the list columns and the lock
// logic all look fields up by these strings.
const QString Numero = QStringLiteral("Numero");
const QString Montant = QStringLiteral("Montant");
const QString RemisEnBanque = QStringLiteral("Remis en banque");
const QColor NumberColour(0, 255, 255);
const QColor AmountColour(255, 255, 0);
constexpr int CountMaximum = 300;

bool isCheque(SlipKind kind)
{
    return kind == SlipKind::Cheque;
}

QWidget *makeChoice(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::FieldComboBox(table, field, parent);
}

QWidget *numberNote(QWidget *parent)
{
    return new QLabel(QStringLiteral("(mettre le n° du doc de banque)"), parent);
}

// The chèque count appears only on cheque slips. The totals are read-only on the form, and
// `withNote` adds the bank-document hint beside the number, which only the editing window asks
// for.
ui::FormGroup slipGroup(SlipKind kind, bool withNote)
{
    QList<ui::FormItem> items{
        {.field = Numero,
         .caption = isCheque(kind) ? QStringLiteral("N° bordereau")
                                   : QStringLiteral("N° bordereau de remise d'espèces"),
         .beside = withNote ? std::function<QWidget *(QWidget *)>(numberNote) : nullptr},
        {.field = QStringLiteral("Compte"), .caption = QStringLiteral("Compte"), .make = makeChoice},
        {.field = QStringLiteral("Date"), .caption = QStringLiteral("Date")}};
    if (isCheque(kind))
        items.append({.field = QStringLiteral("Nb cheque"),
                      .caption = QStringLiteral("Nb de chèques"),
                      .readOnly = true});
    items.append({.field = Montant, .caption = QStringLiteral("Montant total"), .readOnly = true});
    items.append({.field = QStringLiteral("Commentaires"),
                  .caption = QStringLiteral("Commentaire éventuel"),
                  .filter = ui::InputFilter::NoSemicolon});
    items.append({.field = RemisEnBanque, .caption = QStringLiteral("Remis en banque")});
    return {{}, 1, items};
}

QString recordCaption(SlipKind kind)
{
    return isCheque(kind) ? QStringLiteral("Bordereau de remise de chèques")
                          : QStringLiteral("Bordereau de remise d'espèces");
}

// Only the Base palette role is changed. A null widget is ignored, so a field lookup that finds
// nothing is harmless.
void paint(QWidget *w, const QColor &background, bool bold = false)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, background);
    w->setPalette(pal);
    if (bold) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
}

} // namespace

TEditBordereau::TEditBordereau(data::ModuleData &md, SlipKind kind, QWidget *parent)
    : RecordWindow(md, slipTable(kind), parent)
    , md_(md)
    , kind_(kind)
{
    setWindowTitle(recordCaption(kind));
    setHelpContext(isCheque(kind) ? 471 : 481);
    // Only "&Quitter" and Aide: each tick saves the slip.
    navigator()->hide();
    newButton()->hide();
    calculatorButton()->hide();
    addGroup(slipGroup(kind, true));
    paint(form().widget(Numero), NumberColour, true);
    paint(form().widget(Montant), AmountColour);
    // ClickFocus keeps keyboard tabbing off the amount while a click can still select it.
    form().widget(Montant)->setFocusPolicy(Qt::ClickFocus);
    if (QWidget *count = form().widget(QStringLiteral("Nb cheque")))
        paint(count, QColor(192, 192, 192));

    ui::CheckPanel::Description d{
        .title = isCheque(kind) ? QStringLiteral("Liste des chèques à remettre en banque")
                                : QStringLiteral("Liste des opérations en espèces à remettre en banque"),
        .chosenTitle = isCheque(kind) ? QStringLiteral("Liste des chèques sur le bordereau de remise")
                                      : QStringLiteral("Liste des espèces sur le bordereau")};
    // Each call queries the lines again with the current number_, so a refill shows the receipts
    // for whichever slip number is current.
    d.rows = [this] {
        std::vector<ui::CheckRow> rows;
        for (const SlipLine &l : slipLines(md_, kind_, number_))
            rows.push_back({l.text(), l.ticked, QVariant::fromValue(l.num)});
        return rows;
    };
    d.refusal = [this] { return tickRefusal(md_, kind_, *table()); };
    // A row is matched on both its number and its text. If no current line matches, for example
    // because the line has gone, the tick is refused by returning false.
    d.rule = [this](const ui::CheckRow &row, bool checked) {
        for (const SlipLine &l : slipLines(md_, kind_, number_))
            if (l.num == row.key.toInt() && l.text() == row.text)
                return tickReceipt(md_, kind_, *table(), l, checked);
        return false;
    };
    // The number is read again from the table after every change, and the lock is then reapplied
    // from that value.
    d.changed = [this] {
        number_ = int(table()->asInt(Numero));
        applyLock();
    };
    panel_ = new ui::CheckPanel(md.session(), d, this);
    addPanel(panel_);

    if (!isCheque(kind)) {
        auto *box =
            new QGroupBox(QStringLiteral("Composition en billets et en pièces de la remise d'espèces"), this);
        auto *grid = new QGridLayout(box);
        for (int k = 0; k < CashCountCount; ++k) {
            // The count may be typed as well as stepped: 150 coins are not 150
            // presses on an arrow.
            auto *stepper = new ui::FieldStepper(table(), cashCountFields()[k], 0, CountMaximum, box);
            auto *caption = new QLabel(cashCountCaptions()[k], box);
            caption->setBuddy(stepper);
            const bool note = k < 7;
            const int row = note ? k : k - 7;
            grid->addWidget(caption, row, note ? 0 : 2, Qt::AlignRight);
            grid->addWidget(stepper, row, note ? 1 : 3);
        }
        total_ = new QLabel(box);
        total_->setObjectName(QStringLiteral("TotalTXT"));
        // The total spans all four grid columns on row 8, below the seven rows of notes.
        grid->addWidget(total_, 8, 0, 1, 4);
        addPanel(box);
    }
}

int TEditBordereau::open(bool asNew)
{
    // asNew_ is kept so that prepare can tell a new slip from an existing one.
    asNew_ = asNew;
    return asNew ? showOnNew() : showOnCurrent();
}

void TEditBordereau::prepare()
{
    // A new slip starts at number 0, which also keeps the number field unlocked.
    number_ = asNew_ ? 0 : int(table()->asInt(Numero));
    form().get<ui::FieldComboBox>(QStringLiteral("Compte"))->setItems(slipAccountChoices(kind_, settings()));
    const QString firstAccount = settings().compte[1];
    // The hook fills the defaults on every new record, with the account captured when prepare ran.
    placeHook(data::Table::Event::NewRecord,
              [this, firstAccount](data::Table &t) { setNewSlipDefaults(t, kind_, firstAccount); });
    // The refill must come before applyLock, because the lock reads the panel's chosen rows.
    panel_->refill();
    applyLock();
    showTotal();
}

bool TEditBordereau::hasNumber() const
{
    // A null number and a zero number both count as having no number.
    return !table()->isNull(Numero) && table()->asInt(Numero) != 0;
}

void TEditBordereau::quit()
{
    data::Table *t = table();
    if (!t || !t->isActive()) {
        RecordWindow::quit();
        return;
    }
    if (!hasNumber()) {
        // A slip without a number is not kept. A new cheque slip stays on
        // screen once for its number to be typed; with nothing left to
        // cancel, the window closes.
        const bool pending = t->isEditing();
        // For example, a new cheque slip with no number: the first Quitter cancels the edit and
        // stays open, and the second finds nothing pending and closes. A cash slip closes at once.
        if (pending)
            t->cancel();
        if (!pending || !isCheque(kind_))
            RecordWindow::quit();
        return;
    }
    if (!isCheque(kind_)) {
        // The cash mismatch is only a warning: the slip is still saved and the window closes.
        const QString mismatch = cashMismatchWarning(*t);
        if (!mismatch.isEmpty())
            ui::Messages::warning(mismatch, this);
    }
    if (t->isEditing()) {
        try {
            // Any StoreError raised by the save is reported as a wrong slip number. The edit is
            // cancelled and the window stays open.
            t->post();
        } catch (const data::StoreError &) {
            ui::Messages::error(QStringLiteral("Ce numéro de bordereau de remise est incorrect"), this);
            t->cancel();
            return;
        }
    }
    RecordWindow::quit();
}

void TEditBordereau::tableStateChanged(data::Table::State state)
{
    Q_UNUSED(state);
    // "&Quitter" saves the slip being typed: it stays usable while editing.
    quitButton()->setEnabled(true);
}

void TEditBordereau::fieldChanged(int index)
{
    // The field index is turned into a name through the table definition. Changing Remis en banque
    // relocks the form; any other change on a cash slip recomputes the total, and on a cheque slip
    // it does nothing.
    const QString field = table()->definition().fields.at(index).name;
    if (field == RemisEnBanque)
        applyLock();
    else if (!isCheque(kind_))
        showTotal();
}

void TEditBordereau::applyLock()
{
    data::Table *t = table();
    if (!t || !t->isActive())
        return;
    const bool handedIn = isHandedIn(*t);
    // The receipts carry the number: it is fixed once one is ticked.
    const bool holds = number_ != 0 && !panel_->chosenTexts().isEmpty();
    // The locked number keeps its own background, while the date goes back to white.
    form().setLocked(Numero, handedIn || holds, NumberColour);
    form().setLocked(QStringLiteral("Date"), handedIn, Qt::white);
    panel_->setLocked(handedIn);
    for (ui::FieldStepper *s : findChildren<ui::FieldStepper *>())
        s->setEnabled(!handedIn);
}

void TEditBordereau::showTotal()
{
    // total_ is created only for cash slips, so cheque slips skip this.
    if (total_ && table() && table()->isActive())
        total_->setText(cashTotalText(cashTotal(cashCounts(*table()))));
}

TVisuEditBordereau::TVisuEditBordereau(data::ModuleData &md, const data::Table &slip, SlipKind kind,
                                       QWidget *parent)
    : SheetWindow(slip, parent)
{
    setWindowTitle(isCheque(kind) ? QStringLiteral("Bordereau de remise de chèque")
                                  : QStringLiteral("Bordereau de remise d'espèces"));
    setHelpContext(isCheque(kind) ? 471 : 481);
    addGroup(slipGroup(kind, false), 0, 0);
    if (!isCheque(kind)) {
        QList<ui::FormItem> counts;
        for (int k = 0; k < CashCountCount; ++k)
            counts.append({.field = cashCountFields()[k], .caption = cashCountCaptions()[k]});
        addGroup({QStringLiteral("Composition en billets et en pièces de la remise d'espèces"), 2, counts}, 0,
                 1);
    }
    auto *lines = new QListWidget(this);
    lines->setObjectName(QStringLiteral("Liste"));
    // Only ticked lines are listed. On cash slips the list spans both grid columns, under the two
    // groups.
    for (const SlipLine &l : slipLines(md, kind, int(slip.asInt(Numero))))
        if (l.ticked)
            lines->addItem(l.text());
    addWidget(lines, 1, 0, 1, isCheque(kind) ? 1 : 2);
}

namespace {

data::ColumnSet slipColumns(SlipKind kind)
{
    data::ColumnSet c{{Numero, QStringLiteral("N°"), 8}, {QStringLiteral("Date"), {}, 11}};
    if (isCheque(kind))
        c.append({QStringLiteral("Nb cheque"), QStringLiteral("Nb chèques"), 10});
    c.append({Montant, {}, 12});
    c.append({RemisEnBanque, {}, 15});
    c.append({QStringLiteral("Compte"), {}, 20});
    c.append({QStringLiteral("Commentaires"), {}, 40});
    return c;
}

void openSlip(ui::ListWindow &w, SlipKind kind, bool asNew)
{
    // The record window lives on the stack only for the duration of the editRecord call.
    TEditBordereau record(w.modules(), kind, &w);
    w.editRecord(asNew, [&] { record.open(asNew); });
}

} // namespace

ui::ListDescription slipListDescription(SlipKind kind)
{
    const bool cheque = isCheque(kind);
    ui::ListDescription desc{.title = cheque ? QStringLiteral("Liste des bordereaux de remise de chèques")
                                             : QStringLiteral("Liste des bordereaux de remise d'espèces"),
                             .helpContext = cheque ? 47 : 48};
    ui::ListTab tab{
        .table = slipTable(kind),
        .singular = QStringLiteral("bordereau"),
        .plural = QStringLiteral("bordereaux"),
        .columns = slipColumns(kind),
        .deletion = {
            .refusals = {[kind](data::Table &t) { return slipDeletionRefusal(kind, t); }},
            .confirmation = [kind](data::Table &) { return slipDeletionQuestion(kind); },
            .remove = [kind](ui::ListWindow &w, data::Table &t) { removeSlip(w.modules(), kind, t); },
            .progress = [](data::Table &t) { return slipDeletionProgress(t); },
            .done = [kind](data::Table &) { return slipDeletionDone(kind); },
            .thenFirst = true}};
    tab.hints = {.first = QStringLiteral("Aller au premier bordereau"),
                 .prior = QStringLiteral("Aller au bordereau précédent"),
                 .next = QStringLiteral("Aller au bordereau suivant"),
                 .last = QStringLiteral("Aller au dernier bordereau")};
    desc.tabs = {tab};
    desc.noSearch = true;
    desc.hints.remove = QStringLiteral("Supprimer le bordereau de remise sélectionné");
    desc.hints.modify = QStringLiteral("Modifier le bordereau de remise sélectionné");
    desc.hints.view = QStringLiteral("Voir le bordereau sélectionné");
    desc.hints.add = QStringLiteral("Ajouter un bordereau de remise");
    desc.hints.print = QStringLiteral("Imprimer le bordereau de remise sélectionné");
    desc.add = [kind](ui::ListWindow &w) { openSlip(w, kind, true); };
    desc.modify = [kind](ui::ListWindow &w) { openSlip(w, kind, false); };
    desc.view = [kind](ui::ListWindow &w) {
        // The view window is built for a single modal showing and is discarded afterwards.
        TVisuEditBordereau(w.modules(), *w.currentTable(), kind, &w).showModal();
    };
    // The slip printed is the one under the list's current row.
    desc.print = [kind](ui::ListWindow &w) { printSlip(w.modules(), kind, *w.currentTable(), &w); };
    return desc;
}

TListeBordereaux::TListeBordereaux(data::ModuleData &md, SlipKind kind, QChar rights, QWidget *parent)
    : ListWindow(md, slipListDescription(kind), rights, parent)
{}

} // namespace corvane::finances
