/*
 * Builds the address book and the form for one correspondent. TEditAdresse lays out the
 * correspondent's fields. It adds a postal-code editor, a city finder tied to the postal code, the
 * phone fields and a button that opens a new e-mail to the stored address. adresseListDescription
 * gives the list window its columns, export columns, deletion messages and add/modify actions, and
 * each of these actions opens a TEditAdresse. TListeAdresses uses that description. In pick mode,
 * opening a record instead marks it as picked and closes the modal window, so Ouvre can report the
 * pick while the Adresses table stays on the picked record.
 */
#include "letters/AddressWindows.h"

#include "data/ModuleData.h"
#include "exchange/ChoisirVille.h"
#include "exchange/PostalCodeEdit.h"
#include "letters/MailLink.h"
#include "outputs/lists/ListOutputs.h"
#include "ui/Desktop.h"
#include "ui/Icons.h"
#include "ui/PhoneFields.h"

#include <QLabel>
#include <QToolButton>

namespace corvane::letters {

namespace {

// Name of the table that both the form and the list work on.
const QString Adresses = QStringLiteral("Adresses");
// Key field: the form, the first list column, the deletion message and the exact lookups in
// Affiche and Ouvre all use it.
const QString Destinataire = QStringLiteral("Destinataire");
// Help contexts for the list and for the record form.
const int listHelp = 95;
const int recordHelp = 96;

// Export column whose title is the field name itself, written out as text.
data::ListColumn exported(const char *field, int chars)
{
    return {
        .field = QString::fromUtf8(field), .title = QString::fromUtf8(field), .chars = chars, .asText = true};
}

// Widget factory matching a form item's `make` slot, so the postal code is typed in a
// PostalCodeEdit bound to the table field.
QWidget *postalCode(data::Table *table, const QString &field, QWidget *parent)
{
    return new exchange::PostalCodeEdit(table, field, parent);
}

} // namespace

// ---------------------------------------------------------------- TEditAdresse

TEditAdresse::TEditAdresse(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Adresses, parent)
{
    setWindowTitle(QStringLiteral("Saisie d'un correspondant"));
    setHelpContext(recordHelp);
    // Two columns per row, and span 2 fills a row. Fax lands in the left cell, so the empty item
    // fills the right one and Mail starts its own row.
    ui::FormGroup main{
        {},
        2,
        {{.field = Destinataire, .caption = QStringLiteral("Nom et prénom"), .span = 2},
         {.field = QStringLiteral("Adresse 1"), .caption = QStringLiteral("Adresse"), .span = 2},
         {.field = QStringLiteral("Adresse 2"), .caption = QStringLiteral(" "), .span = 2},
         {.field = QStringLiteral("Code postal"),
          .caption = QStringLiteral("Code postal"),
          .make = postalCode},
         {QStringLiteral("Ville"), QStringLiteral("Ville")},
         {QStringLiteral("Tel"), QStringLiteral("Téléphone")},
         {QStringLiteral("Port"), QStringLiteral("Portable")},
         {QStringLiteral("Fax"), QStringLiteral("FAX")},
         {},
         {.field = QStringLiteral("Mail"), .caption = QStringLiteral("Mail"), .span = 2},
         {.field = QStringLiteral("Commentaires"), .caption = QStringLiteral("Commentaires"), .span = 2}}};
    // The `beside` factories run only when the form builds its widgets, so they capture `this` and
    // the module data, which must still exist then. The button fills Ville from Code postal.
    main.item(QStringLiteral("Ville")).beside = [this, &md](QWidget *parent) {
        return new exchange::ChoixVilleButton(md, table(), QStringLiteral("Code postal"),
                                              QStringLiteral("Ville"), parent);
    };
    // Runs before addGroup, so the phone-field changes are part of the group that gets added.
    ui::addPhoneFields(main, *this);
    main.item(QStringLiteral("Mail")).beside = [this](QWidget *parent) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("EcrireMail"));
        b->setIcon(ui::icon(ui::Icon::Mail));
        b->setToolTip(QStringLiteral("Envoyer un e-mail au correspondant"));
        // No focus, so tabbing through the fields skips the button.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this] { writeMail(); });
        return b;
    };
    addGroup(main);
}

// An empty name skips the lookup and goes straight to a new record. A name with no exact match
// does the same.
void TEditAdresse::Affiche(const QString &name)
{
    data::Table *t = table();
    t->open();
    if (!name.isEmpty() && t->locate(Destinataire, {name}))
        showOnCurrent();
    else
        showOnNew();
}

// Returns false when there is no table, the table is not open or the Mail field is empty.
// Otherwise it returns whether the desktop opened the mail link built from the address, with its
// two other arguments left empty.
bool TEditAdresse::writeMail()
{
    data::Table *t = table();
    if (!t || !t->isActive() || t->asString(QStringLiteral("Mail")).isEmpty())
        return false;
    return ui::Desktop::open(QUrl(mailLink(t->asString(QStringLiteral("Mail")), {}, {})));
}

// ---------------------------------------------------------------- TListeAdresses

ui::ListDescription adresseListDescription(bool picker)
{
    // A single tab, over the Adresses table.
    ui::ListDescription desc{.title = QStringLiteral("Répertoire d'adresses"), .helpContext = listHelp};
    desc.tabs = {
        {.title = QStringLiteral("Adresses"),
         .table = Adresses,
         .singular = QStringLiteral("adresse"),
         .plural = QStringLiteral("adresses"),
         .columns = {{Destinataire, QStringLiteral("Nom et prénom"), 30},
                     {QStringLiteral("Adresse 1"), {}, 25},
                     {QStringLiteral("Adresse 2"), {}, 20},
                     {QStringLiteral("Adresse 3"), {}, 15},
                     {QStringLiteral("Code postal"), {}, 8},
                     {QStringLiteral("Ville"), {}, 20},
                     {QStringLiteral("Tel"), {}, 14},
                     {QStringLiteral("Port"), {}, 14},
                     {QStringLiteral("Fax"), {}, 14},
                     {QStringLiteral("Mail"), {}, 25},
                     {QStringLiteral("Commentaires"), {}, 30}},
         .exportColumns = {exported("Destinataire", 40), exported("Adresse 1", 40), exported("Adresse 2", 40),
                           exported("Adresse 3", 40), exported("Code postal", 10), exported("Ville", 40),
                           exported("Tel", 10), exported("Port", 10), exported("Fax", 10),
                           exported("Mail", 50), exported("Commentaires", 50)},
         .deletion = {
             .confirmation =
                 [](data::Table &t) {
                     // The question names the correspondent of the selected record.
                     return QStringLiteral("Etes-vous sûr de vouloir supprimer le correspondant ") +
                            t.asString(Destinataire) + QStringLiteral(" ?");
                 },
             .progress =
                 [](data::Table &) { return QStringLiteral("Suppression du correspondant en cours ..."); },
             .done = [](data::Table &) { return QStringLiteral("Suppression du correspondant effectuée"); },
             .thenFirst = true}}};
    desc.index = {};
    // Position is kept only in pick mode, where Ouvre places the table on a correspondent before
    // the window shows.
    desc.keepPosition = picker;
    // Each add or modify makes its own TEditAdresse on the stack, parented to the list. The flag
    // tells editRecord whether it is a new record.
    desc.add = [](ui::ListWindow &w) {
        TEditAdresse record(w.modules(), &w);
        w.editRecord(record, true);
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditAdresse record(w.modules(), &w);
        w.editRecord(record, false);
    };
    // Excel export of the tabs, in 8-point type with no width margin.
    desc.exportList = core::exportTabs(QStringLiteral("Adresses.xlsx"), QStringLiteral("Liste des adresses"),
                                       {.fontSize = 8, .widthMargin = 0});
    desc.hints = {.remove = QStringLiteral("Supprimer le correspondant sélectionné"),
                  .modify = QStringLiteral("Modifier le correspondant sélectionné"),
                  .view = QStringLiteral("Voir le correspondant sélectionné"),
                  .add = QStringLiteral("Ajouter un correspondant"),
                  .exportList = QStringLiteral("Exporter la liste vers Excel")};
    return desc;
}

// The description is built for the mode before the base constructor runs, which is why it is a
// free function.
TListeAdresses::TListeAdresses(data::ModuleData &md, QChar rights, QWidget *parent, Mode mode)
    : ListWindow(md, adresseListDescription(mode == Mode::Pick), rights, parent)
    , mode_(mode)
{
    // The top-band hint matches what a double click does in each mode.
    topBand()->addWidget(new QLabel(
        mode == Mode::Pick ? QStringLiteral("Double cliquez sur le correspondant choisi")
                           : QStringLiteral("Double cliquez sur le correspondant pour modifier sa fiche"),
        this));
    topBand()->addStretch(1);
}

// prepare runs first so that currentTable has a table to return. If the name is not found, the
// table keeps its position.
bool TListeAdresses::Ouvre(const QString &name)
{
    prepare();
    data::Table *t = currentTable();
    if (t && !name.isEmpty())
        t->locate(Destinataire, {name});
    // Reset before the modal loop; only openRecord sets it, so closing any other way returns
    // false.
    picked_ = false;
    showModal();
    return picked_;
}

// Manage mode keeps the base behaviour, opening the record form.
void TListeAdresses::openRecord()
{
    if (mode_ != Mode::Pick) {
        ListWindow::openRecord();
        return;
    }
    data::Table *t = currentTable();
    // With nothing to pick, the double click is ignored and the window stays open.
    if (!t || t->isEmpty())
        return;
    // accept ends showModal in Ouvre, which then returns true.
    picked_ = true;
    accept();
}

} // namespace corvane::letters
