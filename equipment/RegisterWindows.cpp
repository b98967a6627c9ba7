/*
 * Builds the windows for the equipment register and the suppliers. Each record window and its
 * read-only sheet lay out the same form groups. Each list description sends add and modify to a
 * record window created for the call and view to a sheet, and also sets up printing and an Excel
 * export. TEditMateriel shows the photo found from the item's designation: it reloads the photo
 * when prepared and on each table state change, and hands the loaded image to its printed sheet.
 * TEditFournisseur adds a city picker beside the postal code, phone fields and a mail button.
 */
#include "equipment/RegisterWindows.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "equipment/ListParts.h"
#include "equipment/Register.h"
#include "equipment/Reports.h"
#include "exchange/ChoisirVille.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/PhoneFields.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

namespace corvane::equipment {

namespace {

const int materielListHelp = 81;
const int materielRecordHelp = 811;
const int fournisseurListHelp = 85;
const int fournisseurRecordHelp = 851;
// Both the item's designation and the supplier's name live in the field "Nom".
const QString Nom = QStringLiteral("Nom");

// Builds a field picked from the named reference list, with an empty first choice; editor false
// turns off the list editor, as for the supplier field.
ui::FormItem reference(const QString &field, const QString &caption, const QString &list, bool editor = true)
{
    return {
        .field = field, .caption = caption, .reference = list, .leading = {QString()}, .listEditor = editor};
}

QList<ui::FormGroup> materielGroups()
{
    // Two groups: the item on two columns with the designation spanning both, then the stocks on
    // three. "Nb pretes" is read-only because the loan recount sets it.
    return {
        {QStringLiteral("Matériel"),
         2,
         {{.field = Nom, .caption = QStringLiteral("Désignation du matériel"), .span = 2},
          reference(QStringLiteral("Categorie"), QStringLiteral("Catégorie du matériel"),
                    QStringLiteral("MatCategories")),
          reference(QStringLiteral("Type"), QStringLiteral("Type de matériel"), QStringLiteral("MatTypes")),
          reference(QStringLiteral("Marque"), QStringLiteral("Marque"), QStringLiteral("MatMarques")),
          reference(QStringLiteral("Fournisseur"), QStringLiteral("Fournisseur"), Fournisseurs, false),
          reference(QStringLiteral("Taille"), QStringLiteral("Taille"), QStringLiteral("MatTailles")),
          reference(QStringLiteral("Couleur"), QStringLiteral("Couleur"), QStringLiteral("MatCouleurs"))}},
        {QStringLiteral("Stocks"),
         3,
         {{QStringLiteral("Stock depart"), QStringLiteral("Stock départ")},
          {QStringLiteral("Stock actuel"), QStringLiteral("Stock actuel")},
          {.field = QStringLiteral("Nb pretes"), .caption = QStringLiteral("Nb prêtés"), .readOnly = true},
          {.field = QStringLiteral("Commentaires"), .span = 3, .newLine = true}}}};
}

QList<ui::FormGroup> fournisseurGroups()
{
    // Two groups of two columns; the empty item leaves a blank cell beside the delivery delay.
    return {{QStringLiteral("Fournisseur"),
             2,
             {{.field = Nom, .caption = QStringLiteral("Nom du fournisseur"), .span = 2},
              {QStringLiteral("Adresse1"), QStringLiteral("Adresse")},
              {QStringLiteral("Adresse2"), QStringLiteral(" ")},
              {QStringLiteral("Code postal"), QStringLiteral("Code postal")},
              {QStringLiteral("Ville"), QStringLiteral("Ville")},
              {QStringLiteral("Tel"), QStringLiteral("Téléphone")},
              {QStringLiteral("Port"), QStringLiteral("Portable")},
              {QStringLiteral("Fax"), QStringLiteral("Fax")},
              {QStringLiteral("Mail"), QStringLiteral("E-Mail")}}},
            {QStringLiteral("Conditions"),
             2,
             {{.field = QStringLiteral("Pourcentage"),
               .caption = QStringLiteral("Pourcentage de remise"),
               .filter = ui::InputFilter::WholeNumber},
              {.field = QStringLiteral("Mini de commande"),
               .caption = QStringLiteral("Montant mini de commande"),
               .filter = ui::InputFilter::WholeNumber},
              {QStringLiteral("Delai livraison"), QStringLiteral("Délai de livraison")},
              {},
              {.field = QStringLiteral("Commentaires"), .span = 2, .newLine = true}}}};
}

} // namespace

// ---------------------------------------------------------------- TEditMateriel

TEditMateriel::TEditMateriel(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Materiels, parent)
{
    setWindowTitle(QStringLiteral("Fiche de matériel"));
    setHelpContext(materielRecordHelp);
    for (const ui::FormGroup &g : materielGroups())
        addGroup(g);

    // The photo panel holds a fixed 160 by 160 framed label beside the hint and the suggested file
    // name, which loadPhoto shows only when there is no image.
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("Photo"));
    auto *row = new QHBoxLayout(area);
    // photo_, hint_ and hintName_ are kept as members because loadPhoto updates them on every
    // reload.
    photo_ = new QLabel(area);
    photo_->setObjectName(QStringLiteral("PhotoImage"));
    photo_->setFixedSize(160, 160);
    photo_->setFrameShape(QFrame::StyledPanel);
    photo_->setAlignment(Qt::AlignCenter);
    auto *hints = new QVBoxLayout;
    hint_ = new QLabel(QStringLiteral("Pour voir apparaitre la photo, mettre celle-ci au format .JPG dans le "
                                      "répertoire Photos de matériels du logiciel sous la forme"),
                       area);
    hint_->setWordWrap(true);
    hintName_ = new QLabel(area);
    hintName_->setObjectName(QStringLiteral("NomPhoto"));
    hints->addWidget(hint_);
    hints->addWidget(hintName_);
    hints->addStretch(1);
    row->addWidget(photo_);
    row->addLayout(hints, 1);
    addPanel(area);

    // The print button is placed just before the quit button.
    auto *print = makeToolButton(QStringLiteral("&Imprimer"), ui::icon(ui::Icon::Print),
                                 QStringLiteral("Imprimer la fiche du matériel"));
    print->setObjectName(QStringLiteral("Imprimer"));
    insertToolButton(print, quitButton());
    connect(print, &QToolButton::clicked, this, &TEditMateriel::print);
}

void TEditMateriel::prepare()
{
    // Each new item gets the register's defaults, dated the day the record is created.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) { setNewItemDefaults(t); });
    // The first photo is loaded when the window is prepared, before any state change.
    loadPhoto();
}

void TEditMateriel::tableStateChanged(data::Table::State state)
{
    // Every state change reloads the photo, whatever the state, so a saved or cancelled record
    // shows the picture of its designation.
    Q_UNUSED(state);
    loadPhoto();
}

// The photo follows the designation; a file that is no picture shows none.
void TEditMateriel::loadPhoto()
{
    data::Table *t = table();
    // The designation is read only from an active cursor that has a record or is editing;
    // otherwise the name is empty and photoPath finds nothing.
    const QString nom =
        t && t->isActive() && (t->isEditing() || !t->isEmpty()) ? t->asString(Nom) : QString();
    // A record being inserted never looks for a photo, even when a file already matches what has
    // been typed.
    const QString path = t && t->state() != data::Table::State::Insert
                             ? photoPath(data::appFolders().photosMateriels(), nom)
                             : QString();
    // A null image, from an empty path or an unreadable file, decides whether the hints below are
    // shown.
    image_ = path.isEmpty() ? QImage() : QImage(path);
    // The suggested name is set even while hidden: "Ballon" gives "Ballon.jpg", and an empty
    // designation gives ".jpg".
    hintName_->setText(suggestedPhotoName(nom));
    hint_->setVisible(image_.isNull());
    hintName_->setVisible(image_.isNull());
    // The image is scaled smoothly to the label's fixed size, keeping its proportions.
    photo_->setPixmap(image_.isNull() ? QPixmap()
                                      : QPixmap::fromImage(image_.scaled(photo_->size(), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation)));
}

void TEditMateriel::print()
{
    data::Table *t = table();
    // Printing is allowed on an empty table while a new record is being edited; nothing is posted
    // first here.
    if (!t || !t->isActive() || (t->isEmpty() && !t->isEditing()))
        return;
    // The image loaded for the window goes into the sheet, so the printed photo is the one shown.
    auto report = makeTQEditMateriel(*t, image_);
    core::report::printReport(*report, settings(), this);
}

TVisuEditMateriel::TVisuEditMateriel(const data::Table &materiels, QWidget *parent)
    : SheetWindow(materiels, parent)
{
    setWindowTitle(QStringLiteral("Fiche du matériel"));
    setHelpContext(materielRecordHelp);
    // The sheet uses the same groups as the record window, in the same order.
    const QList<ui::FormGroup> groups = materielGroups();
    for (int k = 0; k < groups.size(); ++k)
        addGroup(groups.at(k), k, 0);
}

// ---------------------------------------------------------------- TListeMateriels

ui::ListDescription materielListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des matériels"), .helpContext = materielListHelp};
    // There is one tab, with separate column sets for the grid, the printed list and the Excel
    // export; the printed list leaves out "Nb pretes" and the comments.
    desc.tabs = {
        {.title = QStringLiteral("Matériels"),
         .table = Materiels,
         .singular = QStringLiteral("matériel"),
         .plural = QStringLiteral("matériels"),
         .columns = {{QStringLiteral("Categorie"), QStringLiteral("Catégorie"), 20},
                     {Nom, QStringLiteral("Désignation"), 25},
                     {QStringLiteral("Type"), {}, 15},
                     {QStringLiteral("Taille"), {}, 8},
                     {QStringLiteral("Stock depart"), QStringLiteral("Stock départ"), 8},
                     {QStringLiteral("Nb pretes"), QStringLiteral("Nb prêtés"), 8},
                     {QStringLiteral("Stock actuel"), {}, 8},
                     {QStringLiteral("Marque"), {}, 15},
                     {QStringLiteral("Fournisseur"), {}, 20},
                     {QStringLiteral("Couleur"), {}, 10},
                     {QStringLiteral("Commentaires"), {}, 30}},
         .printColumns = {column("Categorie", "Catégorie", 18), column("Type", "Type", 15),
                          column("Nom", "Désignation du matériel", 25), column("Marque", "Marque", 15),
                          column("Couleur", "Couleur", 10), column("Fournisseur", "Fournisseur", 20),
                          column("Stock depart", "Stock départ", 7),
                          column("Stock actuel", "Stock actuel", 7), column("Taille", "Taille", 8)},
         .exportColumns = {column("Categorie", "Catégorie", 30), column("Nom", "Matériel", 30),
                           column("Type", "Type", 30), column("Marque", "Marque", 30),
                           column("Fournisseur", "Fournisseurs", 30), column("Taille", "Taille", 7),
                           column("Couleur", "Couleur", 7), column("Stock depart", "Stock départ", 15),
                           column("Stock actuel", "Stock actuel", 10), column("Nb pretes", "Nb prêtés", 10)},
         .deletion = {
             .confirmation =
                 [](data::Table &) {
                     // A deletion asks for confirmation first, then reports its progress and its
                     // completion.
                     return QStringLiteral("Etes-vous sûr de vouloir supprimer cette fiche matériel ?");
                 },
             .progress =
                 [](data::Table &) {
                     return QStringLiteral("Suppression de la fiche matériel en cours ...");
                 },
             .done =
                 [](data::Table &) { return QStringLiteral("Suppression de la fiche matériel effectuée"); },
             .thenFirst = true}}};
    desc.noSearch = true;
    // Add and modify open the same record window, built for the call; the boolean tells a new
    // record from an existing one.
    desc.add = [](ui::ListWindow &w) {
        TEditMateriel record(w.modules(), &w);
        w.editRecord(record, true);
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditMateriel record(w.modules(), &w);
        w.editRecord(record, false);
    };
    // View opens the read-only item sheet on the list's current table.
    desc.view = [](ui::ListWindow &w) { TVisuEditMateriel(*w.currentTable(), &w).showModal(); };
    // The list prints through core::printTab and exports to "Matériels.xlsx" with ExportStyle.
    desc.print = core::printTab(QStringLiteral("Liste des matériels"));
    desc.exportList = core::exportTabs(QStringLiteral("Matériels.xlsx"),
                                       QStringLiteral("Liste des matériels"), ExportStyle);
    desc.hints = {.remove = QStringLiteral("Supprimer la fiche sélectionnée"),
                  .modify = QStringLiteral("Modifier la fiche sélectionnée"),
                  .view = QStringLiteral("Voir le matériel sélectionné"),
                  .add = QStringLiteral("Ajouter une nouvelle fiche"),
                  .print = QStringLiteral("Imprimer la liste"),
                  .exportList = QStringLiteral("Exporter la liste vers Excel")};
    return desc;
}

// The register list is the generic list window, driven by the description above.
TListeMateriels::TListeMateriels(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, materielListDescription(), rights, parent)
{
    // The hint sits at the left of the top band, and the stretch takes the rest of the width.
    topBand()->addWidget(new QLabel(
        QStringLiteral("Double  cliquez sur le matériel sélectionné pour modifier sa fiche"), this));
    topBand()->addStretch(1);
}

// ---------------------------------------------------------------- TEditFournisseur

QUrl mailUrl(const QString &address)
{
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject=&body="));
}

TEditFournisseur::TEditFournisseur(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Fournisseurs, parent)
{
    setWindowTitle(QStringLiteral("Fiche fournisseur"));
    setHelpContext(fournisseurRecordHelp);
    QList<ui::FormGroup> groups = fournisseurGroups();
    // The main group is changed in the list before any group is added, so the extra widgets are
    // laid out with it.
    ui::FormGroup &main = groups[0];
    // Puts a ChoixVilleButton beside the postal code, bound to this window's table and to its
    // "Code postal" and "Ville" fields.
    main.item(QStringLiteral("Code postal")).beside = [this, &md](QWidget *parent) {
        return new exchange::ChoixVilleButton(md, table(), QStringLiteral("Code postal"),
                                              QStringLiteral("Ville"), parent);
    };
    ui::addPhoneFields(main, *this);
    // The mail button takes no focus, so tabbing through the form skips it; its click ignores the
    // result of writeMail.
    main.item(QStringLiteral("Mail")).beside = [this](QWidget *parent) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("EcrireMail"));
        b->setIcon(ui::icon(ui::Icon::Mail));
        b->setToolTip(QStringLiteral("Envoyer un e-mail au fournisseur"));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this] { writeMail(); });
        return b;
    };
    for (const ui::FormGroup &g : std::as_const(groups))
        addGroup(g);
}

void TEditFournisseur::prepare()
{
    // A new supplier starts with no discount, no minimum order and a delivery delay of 0.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) {
        t.setValue(QStringLiteral("Pourcentage"), 0.0);
        t.setValue(QStringLiteral("Mini de commande"), 0.0);
        t.setValue(QStringLiteral("Delai livraison"), 0);
    });
}

bool TEditFournisseur::writeMail()
{
    data::Table *t = table();
    // Returns false without an active cursor or with an empty address; otherwise returns whether
    // the desktop opened the mail link.
    if (!t || !t->isActive() || t->asString(QStringLiteral("Mail")).isEmpty())
        return false;
    return QDesktopServices::openUrl(mailUrl(t->asString(QStringLiteral("Mail"))));
}

TVisuEditFournisseur::TVisuEditFournisseur(const data::Table &fournisseurs, QWidget *parent)
    : SheetWindow(fournisseurs, parent)
{
    setWindowTitle(QStringLiteral("Fiche fournisseur"));
    setHelpContext(fournisseurRecordHelp);
    // The sheet shows the same two groups as the record window, without the extra buttons.
    const QList<ui::FormGroup> groups = fournisseurGroups();
    for (int k = 0; k < groups.size(); ++k)
        addGroup(groups.at(k), k, 0);
}

// ---------------------------------------------------------------- TListeFournisseurs

ui::ListDescription fournisseurListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des fournisseurs"),
                             .helpContext = fournisseurListHelp};
    // There is one tab; in the export the minimum order gets its own number format, and the other
    // columns use the plain column builder.
    desc.tabs = {
        {.title = QStringLiteral("Fournisseurs"),
         .table = Fournisseurs,
         .singular = QStringLiteral("fournisseur"),
         .plural = QStringLiteral("fournisseurs"),
         .columns = {{Nom, {}, 25},
                     {QStringLiteral("Adresse1"), QStringLiteral("Adresse"), 25},
                     {QStringLiteral("Adresse2"), QStringLiteral("Adresse 2"), 20},
                     {QStringLiteral("Code postal"), {}, 8},
                     {QStringLiteral("Ville"), {}, 20},
                     {QStringLiteral("Tel"), {}, 14},
                     {QStringLiteral("Port"), {}, 14},
                     {QStringLiteral("Fax"), {}, 14},
                     {QStringLiteral("Mail"), {}, 25},
                     {QStringLiteral("Pourcentage"), {}, 8},
                     {QStringLiteral("Mini de commande"), {}, 12},
                     {QStringLiteral("Delai livraison"), {}, 8},
                     {QStringLiteral("Commentaires"), {}, 30}},
         .exportColumns = {column("Nom", "Nom", 30),
                           column("Adresse1", "Adresse", 30),
                           column("Adresse2", "Adresse 2", 30),
                           column("Code postal", "CP", 6),
                           column("Ville", "Ville", 15),
                           column("Tel", "Tel", 10),
                           column("Port", "Port", 10),
                           column("Fax", "Fax", 10),
                           column("Mail", "Mail", 40),
                           column("Pourcentage", "Pourcentage", 15),
                           {.field = QStringLiteral("Mini de commande"),
                            .title = QStringLiteral("Mini de commande"),
                            .chars = 15,
                            .numberFormat = QStringLiteral("#######,00 €;#######,00 €;0,00 €;")},
                           column("Delai livraison", "Délai livraison", 15),
                           column("Commentaires", "Commentaires", 50)},
         .deletion = {
             .confirmation =
                 [](data::Table &) {
                     return QStringLiteral("Etes-vous sûr de vouloir supprimer cet fournisseur ?");
                 },
             .progress =
                 [](data::Table &) { return QStringLiteral("Suppression du fournisseur en cours ..."); },
             .done = [](data::Table &) { return QStringLiteral("Suppression du fournisseur effectuée"); },
             .thenFirst = true}}};
    desc.noSearch = true;
    // Add and modify both open TEditFournisseur for the call, on a new record or on the current
    // one.
    desc.add = [](ui::ListWindow &w) {
        TEditFournisseur record(w.modules(), &w);
        w.editRecord(record, true);
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditFournisseur record(w.modules(), &w);
        w.editRecord(record, false);
    };
    // View opens the read-only supplier sheet on the current table.
    desc.view = [](ui::ListWindow &w) { TVisuEditFournisseur(*w.currentTable(), &w).showModal(); };
    // Printing builds the supplier report on the current table through makeTQfournisseurs and does
    // not use the window.
    desc.print = printReportOf([](ui::ListWindow &, data::Table &t) { return makeTQfournisseurs(t); });
    desc.exportList = core::exportTabs(QStringLiteral("Fournisseurs.xlsx"),
                                       QStringLiteral("Liste des fournisseurs"), ExportStyle);
    desc.hints = {.remove = QStringLiteral("Supprimer le fournisseur sélectionné"),
                  .modify = QStringLiteral("Modifier le fournisseur sélectionné"),
                  .view = QStringLiteral("Voir le fournisseur sélectionné"),
                  .add = QStringLiteral("Ajouter une nouveau fournisseur"),
                  .print = QStringLiteral("Imprimer la liste"),
                  .exportList = QStringLiteral("Exporter la liste vers Excel")};
    return desc;
}

TListeFournisseurs::TListeFournisseurs(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, fournisseurListDescription(), rights, parent)
{
    topBand()->addWidget(
        new QLabel(QStringLiteral("Double  cliquez sur le fournisseur sélectionné pour le modifier"), this));
    topBand()->addStretch(1);
}

} // namespace corvane::equipment
