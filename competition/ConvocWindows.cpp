/*
 * Builds the convocation windows: the editable record (TEditConvoc), its read-only sheet
 * (TVisuEditConvoc), the list (TListeConvocs) and the workbook export of the list. Both record
 * windows take their four groups from convocationGroups, whose choice lists are read from the
 * session when each window is built. The editor runs the rules of Convocations once per field
 * edit, keeps the nominative-convocations button usable only while browsing a record that has a
 * team, and posts before printing. The list's add, modify, view, print and export actions reuse
 * these windows, the TQconvocs report and exportConvocations.
 */
#include "competition/ConvocWindows.h"

#include "competition/Convocations.h"
#include "competition/Names.h"
#include "competition/PhoneField.h"
#include "competition/Reports.h"
#include "competition/TEditConvocIndiv.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "exchange/ChoisirVille.h"
#include "outputs/report/PrintStep.h"
#include "outputs/workbook/WorkbookExport.h"
#include "ui/Attempt.h"
#include "ui/Icons.h"
#include "ui/Posting.h"

#include <QStatusBar>
#include <QToolButton>

namespace corvane::competition {

namespace {

// Help contexts: listHelp goes to the list description, recordHelp to both the editor and the
// sheet.
const int listHelp = 37;
const int recordHelp = 371;

// A field offered with a fixed list of choices; every other FormItem member stays at its default.
ui::FormItem choice(const char *field, const char *caption, const QStringList &items)
{
    return {.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption), .items = items};
}

ui::FormItem plain(const char *field, const char *caption)
{
    return {.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption)};
}

// Licence numbers take whole numbers only, through the form's input filter.
ui::FormItem licence(const char *field, const char *caption)
{
    return {.field = QString::fromUtf8(field),
            .caption = QString::fromUtf8(caption),
            .filter = ui::InputFilter::WholeNumber};
}

// Same as plain() but with phoneField as the widget maker.
ui::FormItem phone(const char *field, const char *caption)
{
    return {.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption), .make = phoneField};
}

// The groups of the record; the sheet shows the same.
QList<ui::FormGroup> convocationGroups(data::Session &session)
{
    // Read once and shared by both responsables, the referee, the assistant and the delegate, so
    // all five offer the same names.
    const QStringList officials = officialChoices(session);
    // The order matters: TEditConvoc reaches the Match group as groups[2], and the sheet lays the
    // groups out by index.
    return {{QStringLiteral("Convocation"),
             2,
             {plain("Heure de RDV", "Heure du RDV"),
              plain("Lieu de RDV", "Lieu du RDV"),
              plain("Heure de depart", "Heure de départ"),
              choice("Type de match", "Type de match", matchTypes()),
              choice("Categorie", "Catégorie", categoryChoices(session)),
              choice("Equipe", "Equipe", teamChoices(session)),
              {.field = QStringLiteral("Consignes"), .caption = QStringLiteral("Consignes"), .span = 2}}},
            {QStringLiteral("Responsables"),
             2,
             {choice("Responsable 1", "Responsable 1", officials),
              choice("Responsable 2", "Responsable 2", officials), licence("LicenceR1", "N° licence 1"),
              licence("LicenceR2", "N° licence 2"), phone("Tel R1", "Tel 1"), phone("Tel R2", "Tel 2"),
              phone("Tel2 R1", "Port 1"), phone("Tel2 R2", "Port 2")}},
            {QStringLiteral("Match"),
             2,
             {plain("Date du match", "Date du match"), plain("Heure du match", "Heure du match"),
              plain("A domicile", "Match à domicile"),
              choice("Adversaire", "Nom de l'équipe adverse", opponentChoices(session)),
              plain("Lieu du match", "Lieu du match"), plain("Stade", "Gymnase"), plain("Adresse", "Adresse"),
              plain("Code postal", "Code postal"), plain("Ville", "Ville"),
              choice("Type de terrain", "Type de terrain", groundTypes()),
              phone("Tel stade", "Téléphone de la salle")}},
            {QStringLiteral("Arbitres"),
             2,
             {choice("Arbitre", "Arbitre", officials), licence("LicenceA", "N° licence"),
              choice("Arbitre assistant", "Arbitre assistant", officials), licence("LicenceAA", "N° licence"),
              choice("Delegue", "Délégué", officials), licence("LicenceD", "N° licence")}}};
}

// Prints the convocations table through the TQEdconvoc report with the application's parameters;
// both record windows use it.
void printSheet(data::Table &convocs, QWidget *parent)
{
    auto report = makeTQEdconvoc(convocs);
    core::report::printReport(*report, data::parametres(), parent);
}

} // namespace

// ---------------------------------------------------------------- TEditConvoc

TEditConvoc::TEditConvoc(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Convocs, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Fiche de convocation"));
    setHelpContext(recordHelp);
    setNewHint(QStringLiteral("Nouvelle convocation"));
    QList<ui::FormGroup> groups = convocationGroups(md.session());
    // groups[2] is the Match group; its postal code gets the town-lookup button, tied to the Ville
    // field of the same group.
    groups[2].item(QStringLiteral("Code postal")).beside = [this, &md](QWidget *parent) {
        return new exchange::ChoixVilleButton(md, table(), QStringLiteral("Code postal"),
                                              QStringLiteral("Ville"), parent);
    };
    for (const ui::FormGroup &g : groups)
        addGroup(g);

    // Each new button is inserted next to the one passed with it: print beside the quit button,
    // then the nominative button beside print.
    auto *print = makeToolButton(QStringLiteral("&Imprimer"), ui::icon(ui::Icon::Print),
                                 QStringLiteral("Imprimer la convocation"));
    print->setObjectName(QStringLiteral("Imprimer"));
    insertToolButton(print, quitButton());
    connect(print, &QToolButton::clicked, this, &TEditConvoc::ImprimerClick);
    indiv_ = makeToolButton(QStringLiteral("C&onvocations nominatives"), ui::icon(ui::Icon::Print),
                            QStringLiteral("Composer l'équipe et imprimer les convocations nominatives"));
    indiv_->setObjectName(QStringLiteral("BtnConvocIndiv"));
    indiv_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    insertToolButton(indiv_, print);
    connect(indiv_, &QToolButton::clicked, this, &TEditConvoc::Button1Click);
}

// index is a position in the table definition's fields; nothing happens unless the table is open
// and being edited, or while the rules below are already running.
void TEditConvoc::fieldChanged(int index)
{
    data::Table *t = table();
    if (applying_ || !t || !t->isActive() || !t->isEditing())
        return;
    // The rules below set fields themselves; their own changes do not start them again.
    applying_ = true;
    const QString field = t->definition().fields.at(index).name;
    // Every field other than "A domicile" and "Adversaire" goes to officialChanged with its name;
    // applying_ is cleared once attempt returns.
    ui::attempt(this, [&] {
        if (field == QLatin1String("A domicile"))
            homeOrAwayChanged(md_.session(), *t, data::parametres());
        else if (field == QLatin1String("Adversaire"))
            opponentChanged(md_.session(), *t);
        else
            officialChanged(md_.session(), *t, field);
    });
    applying_ = false;
    // While editing, ChangeStatus always leaves the nominative button disabled; it becomes usable
    // after posting, through tableStateChanged.
    ChangeStatus();
}

void TEditConvoc::tableStateChanged(data::Table::State state)
{
    Q_UNUSED(state);
    ChangeStatus();
}

void TEditConvoc::currentRecordChanged()
{
    ChangeStatus();
}

// Enabled only when the table is open, not editing, not empty, and the current Equipe is non-blank
// once trimmed; an Equipe of "  " keeps it disabled.
void TEditConvoc::ChangeStatus()
{
    data::Table *t = table();
    const bool browsing = t && t->isActive() && !t->isEditing() && !t->isEmpty();
    indiv_->setEnabled(browsing && !t->asString(QStringLiteral("Equipe")).trimmed().isEmpty());
}

// Prints a shown record or one being edited; post() must return true first, so a failed post
// prints nothing.
void TEditConvoc::ImprimerClick()
{
    data::Table *t = table();
    if (!t || !t->isActive() || (t->isEmpty() && !t->isEditing()) || !post())
        return;
    printSheet(*t, this);
}

// Unlike printing, an empty table stops here even after post(), since the nominative window needs
// this record's Equipe and Categorie.
void TEditConvoc::Button1Click()
{
    data::Table *t = table();
    if (!t || !t->isActive() || !post() || t->isEmpty())
        return;
    TEditConvocIndiv w(md_, this);
    w.Affiche(t->asString(QStringLiteral("Equipe")), t->asString(QStringLiteral("Categorie")));
}

// ---------------------------------------------------------------- TVisuEditConvoc

TVisuEditConvoc::TVisuEditConvoc(data::Table &convocs, QWidget *parent)
    : SheetWindow(convocs, parent)
{
    setWindowTitle(QStringLiteral("Fiche de convocation"));
    setHelpContext(recordHelp);
    // The table's session is dereferenced, so the table must belong to a session.
    const QList<ui::FormGroup> groups = convocationGroups(*convocs.session());
    // Two groups per row: Convocation and Responsables on row 0, Match and Arbitres on row 1.
    for (int k = 0; k < groups.size(); ++k)
        addGroup(groups.at(k), k / 2, k % 2);
    // The table is captured by reference for printing, so it must outlive the sheet.
    setPrint(QStringLiteral("Imprimer la convocation"), [this, &convocs] { printSheet(convocs, this); });
}

// ---------------------------------------------------------------- TListeConvocs

ui::ListTab convocationTab()
{
    // The list's only tab; unlike the club list, its deletion texts, title colour and hints are
    // all held by the tab itself.
    return {
        .title = QStringLiteral("Convocations"),
        .table = Convocs,
        .singular = QStringLiteral("convocation"),
        .plural = QStringLiteral("convocations"),
        .columns = {{QStringLiteral("Date du match"), QStringLiteral("Date match"), 10},
                    {QStringLiteral("Heure du match"), QStringLiteral("Heure match"), 7},
                    {QStringLiteral("Lieu du match"), {}, 18},
                    {QStringLiteral("Categorie"), QStringLiteral("Catégorie"), 12},
                    {QStringLiteral("Equipe"), {}, 12},
                    {QStringLiteral("Adversaire"), {}, 20},
                    {QStringLiteral("Lieu de RDV"), QStringLiteral("Lieu RDV"), 15},
                    {QStringLiteral("Heure de RDV"), QStringLiteral("Heure RDV"), 7},
                    {QStringLiteral("Heure de depart"), QStringLiteral("Heure départ"), 7},
                    {QStringLiteral("Stade"), {}, 18},
                    {QStringLiteral("Adresse"), {}, 20},
                    {QStringLiteral("Code postal"), {}, 7},
                    {QStringLiteral("Ville"), {}, 15},
                    {QStringLiteral("Responsable 1"), {}, 18},
                    {QStringLiteral("Responsable 2"), {}, 18}},
        .deletion = {
            .confirmation =
                [](data::Table &) {
                    return QStringLiteral("Etes-vous sûr de vouloir supprimer cette convocation ?");
                },
            .progress =
                [](data::Table &) { return QStringLiteral("Suppression de la convocation en cours ..."); },
            .done = [](data::Table &) { return QStringLiteral("Suppression de la convocation effectuée"); },
            .thenFirst = true},
        .titleColour = QColor(0xC0, 0xDC, 0xC0),
        .hints = {.remove = QStringLiteral("Supprimer la convocation sélectionnée"),
                  .modify = QStringLiteral("Modifier la convocation sélectionnée"),
                  .view = QStringLiteral("Voir la fiche de convocation sélectionnée"),
                  .add = QStringLiteral("Ajouter une convocation"),
                  .print = QStringLiteral("Imprimer la liste"),
                  .exportList = QStringLiteral("Exporter les données vers Excel"),
                  .first = QStringLiteral("Aller à la première convocation"),
                  .prior = QStringLiteral("Aller à la convocation précédente"),
                  .next = QStringLiteral("Aller à la convocation suivante"),
                  .last = QStringLiteral("Aller à la dernière convocation")}};
}

ui::ListDescription convocationListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des convocations"), .helpContext = listHelp};
    desc.tabs = {convocationTab()};
    // The convocation list is built with noSearch set, which the club list leaves at its default.
    desc.noSearch = true;
    desc.add = [](ui::ListWindow &w) {
        TEditConvoc record(w.modules(), &w);
        w.editRecord(record, true);
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditConvoc record(w.modules(), &w);
        w.editRecord(record, false);
    };
    desc.view = [](ui::ListWindow &w) { TVisuEditConvoc(*w.currentTable(), &w).showModal(); };
    desc.print = [](ui::ListWindow &w) {
        auto report = makeTQconvocs(*w.currentTable());
        core::report::printReport(*report, data::parametres(), &w);
    };
    // The finished export's text goes to the status line for WorkbookExport::DoneTextDuration;
    // nothing is shown when the export returns false.
    desc.exportList = [](ui::ListWindow &w) {
        QString done;
        if (exportConvocations(*w.currentTable(), &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    return desc;
}

TListeConvocs::TListeConvocs(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, convocationListDescription(), rights, parent)
{}

// ---------------------------------------------------------------- export

bool exportConvocations(data::Table &convocs, QWidget *parent, QString *doneText)
{
    using namespace core::workbook;
    // fields and titles pair up by position: 31 fields for the 31 titles below, columns A to AE of
    // the sheet.
    const char *const fields[] = {"Date du match", "Heure du match", "Type de match",   "Lieu du match",
                                  "Categorie",     "Equipe",         "Adversaire",      "Stade",
                                  "Tel stade",     "Adresse",        "Code postal",     "Ville",
                                  "Lieu de RDV",   "Heure de RDV",   "Heure de depart", "Responsable 1",
                                  "LicenceR1",     "Tel R1",         "Tel2 R1",         "Responsable 2",
                                  "LicenceR2",     "Tel R2",         "Tel2 R2",         "Type de terrain",
                                  "Consignes",     "Arbitre",        "LicenceA",        "Arbitre assistant",
                                  "LicenceAA",     "Delegue",        "LicenceD"};
    QStringList titles = {QStringLiteral("Date match"),      QStringLiteral("Heure match"),
                          QStringLiteral("Type de match"),   QStringLiteral("Lieu du match"),
                          QStringLiteral("Catégorie"),       QStringLiteral("Equipe"),
                          QStringLiteral("Adversaire"),      QStringLiteral("Stade"),
                          QStringLiteral("Tel stade"),       QStringLiteral("Adresse stade"),
                          QStringLiteral("Code postal"),     QStringLiteral("Ville"),
                          QStringLiteral("Lieu du RDV"),     QStringLiteral("Heure RDV"),
                          QStringLiteral("Heure départ"),    QStringLiteral("Responsable 1"),
                          QStringLiteral("Licence resp. 1"), QStringLiteral("Tel. resp. 1"),
                          QStringLiteral("Port. resp. 1"),   QStringLiteral("Responsable 2"),
                          QStringLiteral("Licence resp. 2"), QStringLiteral("Tel. resp. 2"),
                          QStringLiteral("Port. resp. 2"),   QStringLiteral("Type terrain"),
                          QStringLiteral("Consignes"),       QStringLiteral("Arbitre"),
                          QStringLiteral("Lic. arbitre"),    QStringLiteral("Arbitre assistant"),
                          QStringLiteral("Lic. assistant"),  QStringLiteral("Arbitre délégué"),
                          QStringLiteral("Lic. délégué")};
    // The 15 player columns follow the 31 field titles, as columns AF to AT, filled from J1 to
    // J15.
    for (int k = 1; k <= 15; ++k)
        titles.append(QStringLiteral("Joueur %1").arg(k));

    WorkbookExport ex(QStringLiteral("Convocations.xlsx"), parent);
    // The sheet's first row receives the titles.
    ex.addSheet(QStringLiteral("Convocations"), [&](Sheet &s) { writeTitles(s, titles); });
    {
        // The walk moves the table's cursor, so it is bookmarked first and sent back afterwards;
        // the table's controls stay disabled until this block ends.
        const data::Table::Bookmark back = convocs.bookmark();
        data::ControlsDisabled quiet(convocs);
        for (convocs.first(); !convocs.eof(); convocs.next()) {
            // One line per convocation: the fields through displayText, then the players through
            // asString.
            Line line = ex.line(0);
            for (const char *f : fields)
                line.text(convocs.displayText(QString::fromUtf8(f)));
            for (int k = 1; k <= 15; ++k)
                line.text(convocs.asString(QStringLiteral("J%1").arg(k)));
        }
        convocs.gotoBookmark(back);
    }
    WorkbookExport::Formatting f;
    f.layout = [](Sheet &s, int n) {
        // Font size 8 over columns A to AE for n rows, n handed in by the export; the player
        // columns AF:AT keep their default size.
        s.range(QStringLiteral("A1:AE%1").arg(n)).setFontSize(8);
        // Each entry is a column or range of columns and its width; "C:D" gives the range C1:D1
        // with width 20, and a single "A" gives A1:A1.
        const std::pair<const char *, double> widths[] = {
            {"A", 9},   {"B", 7},    {"C:D", 20}, {"E:F", 15},  {"G:H", 20}, {"I", 11},   {"J", 20},
            {"K", 6},   {"L:M", 20}, {"N:O", 7},  {"P", 20},    {"Q", 10},   {"R:S", 11}, {"T", 20},
            {"U", 10},  {"V:W", 11}, {"X", 15},   {"Y", 40},    {"Z", 20},   {"AA", 10},  {"AB", 20},
            {"AC", 10}, {"AD", 20},  {"AE", 10},  {"AF:AT", 20}};
        for (const auto &[cols, w] : widths) {
            // A name without ':' splits into one part, so first() and last() are the same column.
            const QStringList ends = QString::fromLatin1(cols).split(QLatin1Char(':'));
            s.range(ends.first() + QStringLiteral("1:") + ends.last() + QStringLiteral("1"))
                .setColumnWidth(w);
        }
    };
    f.centreHeader = [](const Sheet &) { return QStringLiteral("Liste des convocations"); };
    // A failed finish returns false and leaves doneText untouched.
    if (!ex.finish(f))
        return false;
    if (doneText)
        *doneText = ex.doneText();
    return true;
}

} // namespace corvane::competition
