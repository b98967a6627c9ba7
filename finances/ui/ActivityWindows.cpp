/*
 * Holds the activity windows: the record form TEditActivite, the list TListeActivites over
 * `Activites`, and the balance window TBilActiviteForm over `Bilactivite`. In the list, add and
 * modify open a fresh TEditActivite through editRecord, and view opens a read-only TVisuActivite
 * sheet. Both forms are laid out from activityGroup, so their fields always match. The edit form's
 * table hooks zero the forecasts of a new record and remember the name before an edit. Before a
 * post they check the record, sum its forecasts and rename the activity's entries. The balance
 * window reaches compute() through recompute when an activity is chosen, and its labels and report
 * read the stored totals.
 */
#include "finances/ui/ActivityWindows.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "finances/Activities.h"
#include "finances/ui/ResultExport.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/Report.h"
#include "outputs/workbook/ExportTable.h"
#include "outputs/workbook/WorkbookExport.h"
#include "ui/Messages.h"
#include "ui/SheetWindow.h"

#include <QComboBox>
#include <QLabel>

namespace corvane::finances {

namespace {

// These table and field names are shared by the list, the edit form and its hooks.
const QString Activites = QStringLiteral("Activites");
const QString Activite = QStringLiteral("Activite");
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

// Both the edit form and the read-only sheet use this group. Semicolons are refused in the name
// and the comment, and the two forecasts accept whole numbers only. The global forecast is
// read-only on the form: it is not typed in.
ui::FormGroup activityGroup()
{
    return {{},
            1,
            {{.field = Activite,
              .caption = QStringLiteral("Libellé de l'activité"),
              .filter = ui::InputFilter::NoSemicolon},
             {.field = QStringLiteral("Montant Prevu R"),
              .caption = QStringLiteral("Prévision en recette"),
              .filter = ui::InputFilter::WholeNumber},
             {.field = QStringLiteral("Montant prevu D"),
              .caption = QStringLiteral("Prévision en dépense"),
              .filter = ui::InputFilter::WholeNumber},
             {.field = QStringLiteral("Prevglobale"),
              .caption = QStringLiteral("Prévision globale"),
              .readOnly = true},
             {.field = QStringLiteral("Commentaires"),
              .caption = QStringLiteral("Commentaires"),
              .filter = ui::InputFilter::NoSemicolon}}};
}

// A new edit form is built on the stack for each call. asNew is passed to editRecord: true from
// add, false from modify.
void openActivity(ui::ListWindow &w, bool asNew)
{
    TEditActivite record(w.modules(), &w);
    w.editRecord(record, asNew);
}

// Shows the list's current table read-only, with the same title, help context and fields as the
// edit form.
class TVisuActivite : public ui::SheetWindow {
public:
    TVisuActivite(const data::Table &t, QWidget *parent)
        : SheetWindow(t, parent)
    {
        setWindowTitle(QStringLiteral("Fiche d'activité"));
        setHelpContext(4921);
        addGroup(activityGroup(), 0, 0);
    }
};

ui::ListDescription activitiesDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des activités"), .helpContext = 492};
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // This number format, together with a width of 10 characters and right alignment, is applied
    // only to the exported amount columns, through the amount helper below.
    const QString format = QStringLiteral("#.##0,00 €;-#.##0,00 €;0,00 €");
    auto amount = [&](const char *field, const char *title) {
        return data::ListColumn{.field = QString::fromUtf8(field),
                                .title = QString::fromUtf8(title),
                                .chars = 10,
                                .alignment = right,
                                .numberFormat = format};
    };
    // The export adds the comments column, 70 characters wide, which the screen list does not
    // show.
    desc.tabs = {
        {.table = Activites,
         .singular = QStringLiteral("activité"),
         .plural = QStringLiteral("activités"),
         .columns = {{Activite, QStringLiteral("Activités"), 30},
                     {QStringLiteral("Montant Prevu R"), QStringLiteral("Prévision Recette"), 14},
                     {QStringLiteral("Montant prevu D"), QStringLiteral("Prévision Dépense"), 14},
                     {QStringLiteral("Prevglobale"), QStringLiteral("Prévision globale"), 14}},
         .exportColumns = {{.field = Activite, .title = QStringLiteral("Activités"), .chars = 30},
                           amount("Montant Prevu R", "Montant prévu recette"),
                           amount("Montant prevu D", "Montant prévu dépense"),
                           amount("Prevglobale", "Prévision globale"),
                           {.field = QStringLiteral("Commentaires"), .chars = 70}},
         .deletion = {
             .confirmation =
                 [](data::Table &) {
                     return QStringLiteral("Etes-vous sûr de vouloir supprimer cette activité ?");
                 },
             .progress =
                 [](data::Table &) { return QStringLiteral("Suppression de l'activité en cours ..."); },
             .done = [](data::Table &) { return QStringLiteral("Suppression de l'activité effectuée"); },
             .thenFirst = true}}};
    desc.noSearch = true;
    // Add and modify differ only in the asNew flag given to openActivity.
    desc.add = [](ui::ListWindow &w) { openActivity(w, true); };
    desc.modify = [](ui::ListWindow &w) { openActivity(w, false); };
    desc.view = [](ui::ListWindow &w) { TVisuActivite(*w.currentTable(), &w).showModal(); };
    // Exports with the tab's own export columns (tab 0) rather than a column list built here.
    desc.exportList = [](ui::ListWindow &w) {
        QString done;
        if (core::workbook::exportTable(*w.currentTable(), w.exportColumns(0),
                                        QStringLiteral("Activités.xlsx"), QStringLiteral("Activités"),
                                        QStringLiteral("Liste des activités"), &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    desc.hints.remove = QStringLiteral("Supprimer l'activité sélectionnée");
    desc.hints.modify = QStringLiteral("Modifier l'activité sélectionnée");
    desc.hints.view = QStringLiteral("Voir l'activité sélectionnée");
    desc.hints.add = QStringLiteral("Ajouter une nouvelle activité");
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    return desc;
}

} // namespace

// md_ is kept so the BeforePost hook can reach the session when it renames the activity's entries.
TEditActivite::TEditActivite(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Activites, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Fiche d'activité"));
    setHelpContext(4921);
    addGroup(activityGroup());
}

// The hooks work together: BeforeEdit records the name that BeforePost compares against to detect
// a rename.
void TEditActivite::prepare()
{
    // A new record starts with all three forecasts at 0 rather than empty.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) {
        for (const char *f : {"Montant Prevu R", "Montant prevu D", "Prevglobale"})
            t.setValue(QString::fromUtf8(f), 0.0);
    });
    // This is captured only when an existing record is edited. A record being inserted keeps
    // whatever value was captured before, which is why BeforePost also checks isNew.
    placeHook(data::Table::Event::BeforeEdit,
              [this](data::Table &t) { nameBeforeEdit_ = t.asString(Activite); });
    // The checks run in a fixed order: refusal first, then the forecast sum, then the rename. A
    // refused record therefore changes nothing.
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        // The insert state marks a new record; activityRefusal is told which case applies.
        const bool isNew = t.state() == data::Table::State::Insert;
        const QString refusal = activityRefusal(t, isNew);
        // A non-empty refusal is shown as a warning, and data::Aborted cancels the post before the
        // forecast is summed or anything is renamed.
        if (!refusal.isEmpty()) {
            ui::Messages::warning(refusal, this);
            throw data::Aborted{};
        }
        sumActivityForecast(t);
        // Inside the post's transaction: the activity and its entries are
        // renamed together or not at all.
        const QString name = t.asString(Activite);
        // The rename runs only for an existing record whose earlier name is known and differs from
        // the new one. For example, changing "Gala" to "Gala 2" calls renameActivity(session,
        // "Gala", "Gala 2"). An unchanged name, or a new record, skips it.
        if (!isNew && !nameBeforeEdit_.isEmpty() && name != nameBeforeEdit_)
            renameActivity(md_.session(), nameBeforeEdit_, name);
    });
}

TListeActivites::TListeActivites(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, activitiesDescription(), rights, parent)
{
    topBand()->addWidget(
        new QLabel(QStringLiteral("Double  cliquez sur l'activité sélectionnée pour la modifier"), this));
    topBand()->addStretch(1);
}

void TListeActivites::Affiche()
{
    showModal();
}

// ---------------------------------------------------------------- balance

namespace {

// The downcast holds because activityBalanceDescription is installed only by TBilActiviteForm's
// constructor.
TBilActiviteForm &activityWindow(ui::ListWindow &w)
{
    return static_cast<TBilActiviteForm &>(w);
}

// In this list Crédit comes before Débit on screen, while the export below puts Débit first.
ui::ListDescription activityBalanceDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Bilan de l'activité"), .helpContext = 491};
    ui::ListTab tab{.table = QStringLiteral("Bilactivite"),
                    .singular = QStringLiteral("opération"),
                    .plural = QStringLiteral("opérations"),
                    .columns = {{QStringLiteral("Date"), {}, 11},
                                {QStringLiteral("Poste"), {}, 22},
                                {QStringLiteral("Libelle"), QStringLiteral("Libellé"), 30},
                                {QStringLiteral("Crédit")},
                                {QStringLiteral("Débit")},
                                {QStringLiteral("Rapproche"), QStringLiteral("Rap."), 4},
                                {QStringLiteral("Nom"), {}, 20}}};
    tab.result.compute = [](ui::ListWindow &w) { activityWindow(w).compute(); };
    // Builds a label whose text is rebuilt from the window's current totals each time. Only labels
    // with coloured set turn red for a negative amount and green otherwise.
    const auto money = [](const QString &name, const QString &caption,
                          data::Money (*pick)(const OperationTotals &), bool coloured) {
        return ui::BandLabel{.name = name, .text = [caption, pick, coloured](ui::ListWindow &w) {
                                 const data::Money m = pick(activityWindow(w).totals());
                                 return ui::LabelText{caption + m.format(),
                                                      coloured ? (m.isNegative() ? Red : Green) : QColor(),
                                                      coloured};
                             }};
    };
    // Of the three labels (credit, debit and the activity's overall balance), only the balance is
    // coloured.
    tab.result.labels = {money(
                             QStringLiteral("LabelCredit"), QStringLiteral("TOTAUX: Crédit: "),
                             [](const OperationTotals &t) { return t.credits; }, false),
                         money(
                             QStringLiteral("LabelDebit"), QStringLiteral("Débit: "),
                             [](const OperationTotals &t) { return t.debits; }, false),
                         money(
                             QStringLiteral("DifferenceTXT"), QStringLiteral("Bilan total de l'activité: "),
                             [](const OperationTotals &t) { return t.balance(); }, true)};
    tab.printSetup.orientation = ui::PrintSetup::Orientation::Portrait;
    desc.tabs = {tab};
    desc.noDelete = true;
    desc.noSearch = true;
    // Printing reuses the totals from the last compute() and the parameters held by the window's
    // modules.
    desc.print = [](ui::ListWindow &w) {
        auto report = activityWindow(w).makeTQbilactivite();
        core::report::printReport(*report, w.modules().parametres(), &w);
    };
    desc.exportList = [](ui::ListWindow &w) {
        using K = ResultColumn::Kind;
        const QList<ResultColumn> columns{
            {QStringLiteral("Date"), QStringLiteral("Date"), 10, K::Date},
            {QStringLiteral("Poste"), QStringLiteral("Poste"), 20},
            {QStringLiteral("Libelle"), QStringLiteral("Libellé"), 40},
            {QStringLiteral("Débit"), QStringLiteral("Débit"), 15, K::Amount, Qt::AlignRight},
            {QStringLiteral("Crédit"), QStringLiteral("Crédit"), 15, K::Amount, Qt::AlignRight},
            {QStringLiteral("Rapproche"), QStringLiteral("Rapprochement"), 7, K::Text, Qt::AlignHCenter},
            {QStringLiteral("Nom"), QStringLiteral("Nom du payeur"), 30}};
        // With no activity chosen nothing is exported and no message is shown.
        const QString activity = activityWindow(w).activityChoice()->currentText();
        if (activity.isEmpty())
            return;
        QString done;
        if (exportResult(*w.currentTable(), columns, QStringLiteral("Bilan activité ") + activity + ".xlsx",
                         activity, QStringLiteral("Bilan de l' activité ") + activity, &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
    desc.hints.print = QStringLiteral("Imprimer le bilan de l'activité");
    return desc;
}

} // namespace

TBilActiviteForm::TBilActiviteForm(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, activityBalanceDescription(), rights, parent)
{
    auto *caption = new QLabel(QStringLiteral("&Choisissez l'activité"), this);
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("DBActivite"));
    caption->setBuddy(choice_);
    // The names come from the session once, at construction, so an activity added later needs a
    // new window.
    choice_->addItems(activityNames(md.session()));
    choice_->setCurrentIndex(-1); // nothing chosen, nothing computed
    topBand()->addWidget(caption);
    topBand()->addWidget(choice_, 1);
    topBand()->addStretch(1);
    // This is connected after the selection is cleared, so constructing the window starts no
    // recompute. The first computation happens when the user picks an activity.
    connect(choice_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
}

void TBilActiviteForm::Affiche()
{
    showModal();
}

// Without an activity, the table is emptied and the totals reset, so the labels and printout show
// zeros rather than the figures of the previously chosen activity.
void TBilActiviteForm::compute()
{
    const QString activity = choice_->currentText();
    if (activity.isEmpty()) {
        // No activity chosen: an empty list, not the entries of no activity.
        modules().session().emptyTable(QStringLiteral("Bilactivite"));
        totals_ = {};
        return;
    }
    // The title is updated only when an activity is chosen; clearing the choice leaves the last
    // title in place.
    totals_ = computeActivityBalance(modules().session(), activity);
    setWindowTitle(QStringLiteral("Bilan de l'activité: ") + activity);
}

// The summary repeats the three label figures. The cursor is bookmarked and restored so the
// selected row survives building the report.
std::unique_ptr<core::report::Report> TBilActiviteForm::makeTQbilactivite()
{
    data::Table &t = *currentTable();
    const data::Table::Bookmark back = t.bookmark();
    const QString summary =
        QStringLiteral("TOTAUX: Crédit: %1   Débit: %2   Bilan total de l'activité: %3")
            .arg(totals_.credits.format(), totals_.debits.format(), totals_.balance().format());
    auto report = core::makeTabReport(*this, windowTitle(), summary);
    t.gotoBookmark(back);
    return report;
}

} // namespace corvane::finances
