/*
 * Builds the windows for the premises and their keys: record windows whose forms come from the
 * group builders below, read-only sheets, and a master-detail list whose two grids are linked by
 * "Local". The list description sends add, modify, view and print to the key window or the
 * premises window, according to the current tab. TEditLocaux remembers the reference when editing
 * starts and carries the keys to the new one in its post hook. After each add, modify or delete in
 * the list, RecompteLesCles compares the keys handed over with the premises' total and may post a
 * corrected total.
 */
#include "equipment/PremisesWindows.h"

#include "data/ModuleData.h"
#include "data/Session.h"
#include "equipment/ListParts.h"
#include "equipment/Premises.h"
#include "equipment/Reports.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/Posting.h"

#include <QLabel>
#include <QToolButton>

namespace corvane::equipment {

namespace {

const int listHelp = 87;
const int keyHelp = 871;
const int premisesHelp = 872;
const QString Local = QStringLiteral("Local");
const QString Total = QStringLiteral("Nombre totale de cles");

// Gives the choices "1" to upTo for a count field: numbers(3) gives "1", "2", "3", and zero or
// less gives an empty list.
QStringList numbers(int upTo)
{
    QStringList n;
    for (int k = 1; k <= upTo; ++k)
        n.append(QString::number(k));
    return n;
}

// The members' names fill the choices of "Responsable", and the total offers 1 to 20.
ui::FormGroup localGroup(const QStringList &members)
{
    return {
        {},
        1,
        {{Local, QStringLiteral("Référence du local")},
         {.field = QStringLiteral("Responsable"), .caption = QStringLiteral("Responsable"), .items = members},
         {.field = Total, .caption = QStringLiteral("Nb clés"), .items = numbers(20)},
         {QStringLiteral("Commentaires"), QStringLiteral("Commentaires")}}};
}

// Uses the same layout for a key: the holder is picked from the members and the count from 1 to
// 15.
ui::FormGroup cleGroup(const QStringList &members)
{
    return {{},
            1,
            {{QStringLiteral("Numero cle"), QStringLiteral("N° de clé")},
             {QStringLiteral("Date de remise"), QStringLiteral("Date de remise")},
             {.field = QStringLiteral("Detenteur"), .caption = QStringLiteral("Détenteur"), .items = members},
             {.field = QStringLiteral("Nombre"), .caption = QStringLiteral("Nb clé"), .items = numbers(15)},
             {QStringLiteral("Commentaires"), QStringLiteral("Commentaires")}}};
}

// The sheets show the captions of their own.
ui::FormGroup sheetGroup(const QList<std::pair<QString, QString>> &fields)
{
    // Lays out one column of plain field and caption pairs with no choice lists, since the sheets
    // are built on a const table.
    ui::FormGroup g{{}, 1, {}};
    for (const auto &[field, caption] : fields)
        g.items.append({field, caption});
    return g;
}

} // namespace

// ---------------------------------------------------------------- TEditLocaux

TEditLocaux::TEditLocaux(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Locaux, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Fiche de local"));
    setHelpContext(premisesHelp);
    addGroup(localGroup(memberNames(md.session())));
}

void TEditLocaux::prepare()
{
    // A new premises starts with one key in its total.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) { t.setValue(Total, 1); });
    // Stores the reference as it stood before the user's changes; the post hook reads it back as
    // the old reference.
    placeHook(data::Table::Event::BeforeEdit,
              [this](data::Table &t) { localBeforeEdit_ = t.asString(Local); });
    // Inside the post's transaction: the keys follow a new reference, or
    // nothing changes.
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        // Only an edited premises can have keys under an old reference. A new one in Insert state
        // has none to carry, and an unchanged reference makes carryKeys do nothing.
        if (t.state() == data::Table::State::Edit)
            carryKeys(md_.session(), localBeforeEdit_, t.asString(Local));
    });
}

void TEditLocaux::newRecord()
{
    RecordWindow::newRecord();
    // Focus goes to the reference field when the form has a widget for it.
    if (QWidget *w = form().widget(Local))
        w->setFocus();
}

// ---------------------------------------------------------------- TEditCle

TEditCle::TEditCle(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Cles, parent)
{
    setWindowTitle(QStringLiteral("Fiche de clé"));
    setHelpContext(keyHelp);
    addGroup(cleGroup(memberNames(md.session())));
    auto *print = makeToolButton(QStringLiteral("&Imprimer"), ui::icon(ui::Icon::Print),
                                 QStringLiteral("Imprimer la fiche de clé"));
    print->setObjectName(QStringLiteral("Imprimer"));
    // The print button sits just before the quit button in the tool bar.
    insertToolButton(print, quitButton());
    connect(print, &QToolButton::clicked, this, &TEditCle::print);
}

void TEditCle::prepare()
{
    // A new handing-over counts one key.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) { t.setValue(QStringLiteral("Nombre"), 1); });
}

void TEditCle::newRecord()
{
    RecordWindow::newRecord();
    if (QWidget *w = form().widget(QStringLiteral("Numero cle")))
        w->setFocus();
}

void TEditCle::print()
{
    data::Table *t = table();
    // Nothing prints without a current record. The record is posted first so the sheet shows what
    // is saved, and a refused post prints nothing.
    if (!t || !t->isActive() || t->isEmpty() || !post())
        return;
    // The report is built on the key table's cursor and printed with the settings from
    // data::parametres().
    auto report = makeTQcles(*t);
    core::report::printReport(*report, data::parametres(), this);
}

TVisuEditLocal::TVisuEditLocal(const data::Table &locaux, QWidget *parent)
    : SheetWindow(locaux, parent)
{
    setWindowTitle(QStringLiteral("Fiche de local"));
    setHelpContext(premisesHelp);
    addGroup(sheetGroup({{Local, QStringLiteral("Référence du local")},
                         {QStringLiteral("Responsable"), QStringLiteral("Responsable")},
                         {Total, QStringLiteral("Nb clés")},
                         {QStringLiteral("Commentaires"), QStringLiteral("Commentaire éventuel")}}),
             0, 0);
}

TVisuEditCle::TVisuEditCle(const data::Table &cles, QWidget *parent)
    : SheetWindow(cles, parent)
{
    setWindowTitle(QStringLiteral("Fiche de clé"));
    setHelpContext(keyHelp);
    addGroup(sheetGroup({{QStringLiteral("Numero cle"), QStringLiteral("N° de clé")},
                         {QStringLiteral("Date de remise"), QStringLiteral("Date de remise")},
                         {QStringLiteral("Detenteur"), QStringLiteral("Détenteur")},
                         {QStringLiteral("Nombre"), QStringLiteral("Nb clés")},
                         {QStringLiteral("Commentaires"), QStringLiteral("Commentaire éventuel")}}),
             0, 0);
}

// ---------------------------------------------------------------- TListeLocaux

ui::ListDescription localListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Gestion des locaux"), .helpContext = listHelp};
    // The first tab lists the premises and the second the keys of the selected one. Deleting a
    // premises goes through deletePremises, so its keys go with it, while the key tab sets only a
    // confirmation.
    desc.tabs = {{.title = QStringLiteral("Locaux"),
                  .table = Locaux,
                  .singular = QStringLiteral("local"),
                  .plural = QStringLiteral("locaux"),
                  .columns = {{Local, QStringLiteral("Local"), 25},
                              {Total, QStringLiteral("Nb clés disponibles"), 10},
                              {QStringLiteral("Responsable"), {}, 25},
                              {QStringLiteral("Commentaires"), {}, 40}},
                  .deletion = {.confirmation =
                                   [](data::Table &) {
                                       return QStringLiteral("Etes-vous sûr de vouloir supprimer ce local ?");
                                   },
                               .remove = [](ui::ListWindow &w,
                                            data::Table &t) { deletePremises(w.modules().session(), t); }},
                  .titleColour = QColor(0xA6, 0xCA, 0xF0),
                  .hints = {.modify = QStringLiteral("Modifier la fiche du local sélectionné"),
                            .view = QStringLiteral("Voir la fiche du local sélectionné")}},
                 {.title = QStringLiteral("Clés"),
                  .table = Cles,
                  .singular = QStringLiteral("clé attribuée"),
                  .plural = QStringLiteral("clés attribuées"),
                  .columns = {{QStringLiteral("Numero cle"), QStringLiteral("N° de clé"), 10},
                              {QStringLiteral("Date de remise"), {}, 10},
                              {QStringLiteral("Detenteur"), QStringLiteral("Détenteur"), 30},
                              {QStringLiteral("Nombre"), QStringLiteral("Nb clés"), 6},
                              {QStringLiteral("Commentaires"), {}, 40}},
                  .deletion = {.confirmation =
                                   [](data::Table &) {
                                       return QStringLiteral(
                                           "Etes-vous sûr de vouloir supprimer cette attribution de clé ?");
                                   }},
                  .titleColour = QColor(0xC0, 0xDC, 0xC0),
                  .hints = {.modify = QStringLiteral("Modifier la fiche de la clé sélectionnée"),
                            .view = QStringLiteral("Voir la fiche de la clé sélectionnée")}}};
    desc.noSearch = true;
    // Builds the window on the stack for the length of editRecord. asNew tells an add from a
    // modify; the detail tab opens the key window and any other tab opens the premises window.
    auto open = [](ui::ListWindow &w, bool asNew) {
        if (w.currentTab() == ui::MasterDetailWindow::Detail) {
            TEditCle record(w.modules(), &w);
            w.editRecord(record, asNew);
        } else {
            TEditLocaux record(w.modules(), &w);
            w.editRecord(record, asNew);
        }
    };
    desc.add = [open](ui::ListWindow &w) { open(w, true); };
    desc.modify = [open](ui::ListWindow &w) { open(w, false); };
    desc.view = [](ui::ListWindow &w) {
        // Viewing shows the read-only sheet of whichever tab's table is current.
        if (w.currentTab() == ui::MasterDetailWindow::Detail)
            TVisuEditCle(*w.currentTable(), &w).showModal();
        else
            TVisuEditLocal(*w.currentTable(), &w).showModal();
    };
    // The key grid prints the current key's sheet, the premises grid every premises.
    desc.print = printReportOf([](ui::ListWindow &w, data::Table &t) {
        // makeTQLocaux also receives the session, which makeTQcles does not.
        return w.currentTab() == ui::MasterDetailWindow::Detail ? makeTQcles(t)
                                                                : makeTQLocaux(t, w.modules().session());
    });
    return desc;
}

// Master and detail are joined on "Local" on both sides, so the lower grid follows the reference
// of the premises selected above.
TListeLocaux::TListeLocaux(data::ModuleData &md, QChar rights, QWidget *parent)
    : MasterDetailWindow(
          md, localListDescription(),
          {.masterFields = Local,
           .detailFields = Local,
           .masterNotes =
               {QStringLiteral("Les 2 grilles sont liées."),
                QStringLiteral("Placer vous dans l'une des grilles et servez-vous du navigateur pour "
                               "ajouter, modifier ou supprimer les enregistrements"),
                QStringLiteral("La grille située en bas affiche les clés du local sélectionné dans "
                               "celle du haut")},
           .detailNotes = {QStringLiteral("Attribution des clés du local sélectionné"),
                           QStringLiteral("Créer un local dans la grille du haut et ajouter ensuite une ou "
                                          "plusieurs clés pour celui-ci dans cette grille."),
                           QStringLiteral(
                               "Les clés sont liées au local sélectionné dans la grille supérieure")}},
          rights, parent)
{}

void TListeLocaux::addRecord()
{
    // The key total is checked again after the base add, whatever its outcome; modify and delete
    // below do the same.
    MasterDetailWindow::addRecord();
    RecompteLesCles();
}

void TListeLocaux::modifyRecord()
{
    MasterDetailWindow::modifyRecord();
    RecompteLesCles();
}

void TListeLocaux::deleteRecord()
{
    MasterDetailWindow::deleteRecord();
    RecompteLesCles();
}

void TListeLocaux::RecompteLesCles()
{
    data::Table *locaux = masterTable();
    // Nothing is checked while the premises cursor is closed or a record is still being edited, so
    // the check never calls edit() on a record already in edit.
    if (!locaux->isActive() || locaux->isEditing())
        return;
    const std::optional<int> sum = keyTotalCorrection(modules().session(), *locaux);
    // When there is no excess, or the user declines (No is the default button), the total stays as
    // it is.
    if (!sum || !ui::Messages::confirm(KeyOverAllocationQuestion, this, ui::Button::No))
        return;
    // For example, a total of 4 with keys of 2 and 3 is offered 5; on yes the record is put in
    // edit, given 5, then posted.
    ui::attempt(this, [&] {
        locaux->edit();
        locaux->setValue(Total, *sum);
    });
    // The post goes through ui::postRecord with this window as parent, after the edit attempt.
    ui::postRecord(*locaux, this);
}

} // namespace corvane::equipment
