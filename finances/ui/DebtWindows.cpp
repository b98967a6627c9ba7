/*
 * Builds the windows of the players' debts and credits over the Dettes table: a record window to
 * edit one, a read-only sheet, the list that opens both, and the printed list with its totals.
 * debtListDescription connects the list's actions to the other pieces: add and modify run a
 * TEditDette on the list's module data, view shows a TVisuEditDette on the current row, and print
 * builds makeTQdette. The record window and the sheet share one field group from debtGroup.
 */
#include "finances/ui/DebtWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/Debts.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QLabel>

namespace corvane::finances {

namespace {

const QString Dettes = QStringLiteral("Dettes");
const QString Nom = QStringLiteral("Nom");
const QString Montant = QStringLiteral("Montant");
const QString Caption = QStringLiteral("Fiche de dette ou d'avoir");
const QString CreditNote = QStringLiteral("Une somme négative représente un avoir");
const int listHelpContext = 46;
const int recordHelpContext = 461;

QWidget *makeChoice(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::FieldComboBox(table, field, parent);
}

ui::FormGroup debtGroup()
{
    // One group of four fields serves both the record window and the sheet; only the reason is
    // filtered against semicolons.
    return {{},
            1,
            {{.field = Nom, .caption = QStringLiteral("Joueur"), .make = makeChoice},
             {.field = QStringLiteral("Date"), .caption = QStringLiteral("Date")},
             {.field = Montant, .caption = Montant},
             {.field = QStringLiteral("Raison"),
              .caption = QStringLiteral("Raison de la dette"),
              .filter = ui::InputFilter::NoSemicolon}}};
}

QLabel *noteLabel(QWidget *parent)
{
    // A new label is built for each caller, since a Qt widget belongs to one parent: the record
    // window and the list each get their own.
    auto *note = new QLabel(CreditNote, parent);
    note->setObjectName(QStringLiteral("Note"));
    return note;
}

} // namespace

TEditDette::TEditDette(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Dettes, parent)
    , md_(md)
{
    setWindowTitle(Caption);
    setHelpContext(recordHelpContext);
    setNewHint(QStringLiteral("Nouvelle dette"));
    addGroup(debtGroup());
    form().setLocked(Montant, false, QColor(Qt::cyan));
    addPanel(noteLabel(this));
}

void TEditDette::prepare()
{
    // The player list is loaded again on each prepare, from debtorChoices over the module data.
    form().get<ui::FieldComboBox>(Nom)->setItems(debtorChoices(md_));
    // A new debt starts dated today with an amount of 0.0.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) {
        t.setValue(QStringLiteral("Date"), QDate::currentDate());
        t.setValue(Montant, 0.0);
    });
    // debtRefusal judges the amount alone; a non-empty message is shown as a warning, and
    // data::Aborted is thrown out of the hook to stop the post.
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        const QString refusal = debtRefusal(t.asMoney(Montant));
        if (!refusal.isEmpty()) {
            ui::Messages::warning(refusal, this);
            throw data::Aborted{};
        }
    });
}

void TEditDette::newRecord()
{
    // The base creates the record first, so focus lands on the player widget of the new record; if
    // the form has no widget for Nom, focus is left alone.
    RecordWindow::newRecord();
    if (QWidget *player = form().widget(Nom))
        player->setFocus();
}

void TEditDette::done(int result)
{
    // The base closes the window first; the flags are then synchronised whatever the result,
    // accepted or cancelled, under a busy cursor with a status message.
    RecordWindow::done(result);
    ui::BusyCursor busy;
    showStatus(QStringLiteral("Mise à jour des éléments en cours ..."));
    ui::attempt(this, [this] { syncDebtFlags(md_); });
}

TVisuEditDette::TVisuEditDette(const data::Table &dettes, QWidget *parent)
    : SheetWindow(dettes, parent)
{
    setWindowTitle(Caption);
    setHelpContext(recordHelpContext);
    addGroup(debtGroup(), 0, 0);
}

namespace {

void openDebt(ui::ListWindow &w, bool asNew)
{
    // The record window lives on the stack only for the editRecord call; asNew is true for the add
    // action and false for modify.
    TEditDette record(w.modules(), &w);
    w.editRecord(record, asNew);
}

} // namespace

ui::ListDescription debtListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des dettes ou avoirs des joueurs"),
                             .helpContext = listHelpContext};
    ui::ListTab tab{
        .title = QStringLiteral("Liste des dettes ou avoirs en cours"),
        .table = Dettes,
        .singular = QStringLiteral("dette"),
        .plural = QStringLiteral("dettes"),
        .columns = {{Nom, QStringLiteral("Nom"), 30},
                    {QStringLiteral("Date"), {}, 11},
                    {Montant, {}, 12},
                    {QStringLiteral("Raison"), {}, 40}},
        .deletion = {
            .confirmation =
                [](data::Table &t) {
                    return QStringLiteral("Etes-vous sûr de vouloir supprimer\rla dette de ") +
                           t.asString(Nom) + QStringLiteral(" ?");
                },
            .remove =
                [](ui::ListWindow &w, data::Table &t) {
                    // The status names the player of the row before removeDebt works on the module
                    // data and the table.
                    w.showStatus(
                        QStringLiteral("Mise à jour de la fiche de %1 en cours ...").arg(t.asString(Nom)));
                    removeDebt(w.modules(), t);
                },
            .progress = [](data::Table &) { return QStringLiteral("Suppression de la dette en cours ..."); },
            .done = [](data::Table &) { return QStringLiteral("Suppression de la dette effectuée"); },
            .thenFirst = true}};
    desc.tabs = {tab};
    desc.noSearch = true;
    desc.add = [](ui::ListWindow &w) { openDebt(w, true); };
    desc.modify = [](ui::ListWindow &w) { openDebt(w, false); };
    desc.view = [](ui::ListWindow &w) { TVisuEditDette(*w.currentTable(), &w).showModal(); };
    desc.print = [](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // The report takes this table as its source, so the row under the cursor is saved here and
        // restored once printing returns.
        const data::Table::Bookmark back = t.bookmark();
        auto report = makeTQdette(w.modules(), t);
        core::report::printReport(*report, w.modules().parametres(), &w);
        t.gotoBookmark(back);
    };
    desc.hints.remove = QStringLiteral("Supprimer la dette sélectionnée");
    desc.hints.modify = QStringLiteral("Modifier la dette sélectionnée");
    desc.hints.view = QStringLiteral("Voir l'avoir ou la dette sélectionnée");
    desc.hints.add = QStringLiteral("Ajouter une dette");
    desc.hints.print = QStringLiteral("Imprimer la liste");
    return desc;
}

TListeDettes::TListeDettes(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, debtListDescription(), rights, parent)
{
    navigator()->setHint(ui::NavButton::First, QStringLiteral("Aller à la première dette"));
    navigator()->setHint(ui::NavButton::Prior, QStringLiteral("Aller à la dette précédente"));
    navigator()->setHint(ui::NavButton::Next, QStringLiteral("Aller à la dette suivante"));
    navigator()->setHint(ui::NavButton::Last, QStringLiteral("Aller à la dernière dette"));
    // A single list shows no tab: its heading goes above it.
    auto *heading = new QLabel(QStringLiteral("Liste des dettes ou avoirs en cours"), this);
    heading->setObjectName(QStringLiteral("Titre"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The stretch between them keeps the heading at the left and pushes the note to the right end
    // of the band.
    topBand()->addWidget(heading);
    topBand()->addStretch(1);
    topBand()->addWidget(noteLabel(this));
}

void TListeDettes::Affiche()
{
    showModal();
}

std::unique_ptr<core::report::Report> makeTQdette(data::ModuleData &md, data::Table &dettes)
{
    using namespace core::report;
    // The totals come from debtTotals over the module data before the report is laid out, and are
    // printed as fixed text rather than from the rows printed.
    const DebtTotals totals = debtTotals(md);
    auto report = std::make_unique<Report>(QStringLiteral("Liste des dettes et avoirs de joueurs"),
                                           PageSetup::portrait().narrow());
    report->setSource(&dettes);
    addStandardFrame(*report);
    Band &title = report->titleBand();
    const double w = report->bandWidth();
    title.setHeight(40);
    const TextStyle bold = TextStyle().size(10).bold();
    // Each total is a 60-wide caption followed at x 60 by a 40-wide right-aligned value, on rows 6
    // apart (20 and 26) inside the 40-high title band; the note on negative amounts sits below at
    // 32.
    title.label(QStringLiteral("Montant total des dettes:"), QRectF(0, 20, 60, 5), bold);
    title.label(totals.debts.format(), QRectF(60, 20, 40, 5), TextStyle(bold).align(Qt::AlignRight))
        .named(QStringLiteral("TotalDettes"));
    title.label(QStringLiteral("Montant total des avoirs:"), QRectF(0, 26, 60, 5), bold);
    title.label(totals.credits.format(), QRectF(60, 26, 40, 5), TextStyle(bold).align(Qt::AlignRight))
        .named(QStringLiteral("TotalAvoirs"));
    title.label(QStringLiteral("(Un avoir est représenté par un montant négatif)"), QRectF(0, 32, w, 5),
                TextStyle().size(8).italic());
    // The N° column reads the table's current record number for each printed row through a lambda
    // holding dettes by reference, so the report must be printed while that table lives. The
    // reason column takes what the others leave: with a band width of 190 it gets 190 - 112 = 78.
    addColumns(*report, {{QStringLiteral("N°"),
                          {},
                          12,
                          Qt::AlignRight,
                          [&dettes] { return QString::number(dettes.recNo()); }},
                         {QStringLiteral("Date"), QStringLiteral("Date"), 22, Qt::AlignHCenter},
                         {QStringLiteral("Nom du joueur"), Nom, 50},
                         {QStringLiteral("Motif de la dette ou de l'avoir"), QStringLiteral("Raison"),
                          w - 12 - 22 - 50 - 28},
                         {Montant, Montant, 28, Qt::AlignRight}});
    return report;
}

} // namespace corvane::finances
