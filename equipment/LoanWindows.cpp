/*
 * Builds the windows for loans and the allocation summary. TEditMatPret edits one loan and fills
 * its read-only item fields from the register when a designation is chosen. Its hooks set defaults
 * on new records and warn after a save when the loan matches no item. TListeMatPrets lists the
 * loans and recounts the register's lent quantities each time it closes. TMaterielDotation
 * rebuilds MatDotations and its seven total labels before showing.
 */
#include "equipment/LoanWindows.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "equipment/ListParts.h"
#include "equipment/Loans.h"
#include "equipment/Premises.h"
#include "equipment/Register.h"
#include "equipment/Reports.h"
#include "outputs/lists/ListOutputs.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QGridLayout>
#include <QLabel>

namespace corvane::equipment {

namespace {

const int summaryHelp = 82;
const int listHelp = 86;
const int recordHelp = 861;
const QString Nom = QStringLiteral("Nom");

// The list starts with an empty entry, followed by every item name in the register in query order.
// Duplicate names are kept.
QStringList designations(data::Session &session)
{
    QStringList names{QString()};
    for (const data::Record &item : data::Query(session, Materiels).records())
        names.append(item.asString(Nom));
    return names;
}

// Two groups, each laid out in two columns. The "copied" fields are read-only because the chosen
// item fills them through RecupereCaracteristiques.
QList<ui::FormGroup> pretGroups(const QStringList &items, const QStringList &borrowers)
{
    auto copied = [](const char *field, const char *caption) {
        return ui::FormItem{
            .field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .readOnly = true};
    };
    return {{QStringLiteral("Matériel prêté"),
             2,
             {{.field = Nom, .caption = QStringLiteral("Désignation du matériel"), .items = items, .span = 2},
              copied("Categorie", "Catégorie du matériel"),
              copied("Type", "Type de matériel"),
              copied("Marque", "Marque"),
              copied("Fournisseur", "Fournisseur"),
              copied("Taille", "Taille"),
              copied("Couleur", "Couleur")}},
            {QStringLiteral("Prêt"),
             2,
             {{.field = QStringLiteral("Emprunteur"),
               .caption = QStringLiteral("Emprunteur"),
               .items = borrowers,
               .span = 2},
              {QStringLiteral("Date pret"), QStringLiteral("Date du prêt")},
              {QStringLiteral("Date retour prevue"), QStringLiteral("Date de retour prévue")},
              {QStringLiteral("Quantite"), QStringLiteral("Quantité empruntée")},
              {QStringLiteral("Caution"), QStringLiteral("Caution versée")},
              {.field = QStringLiteral("Commentaires"),
               .caption = QStringLiteral("Commentaires"),
               .span = 2,
               .newLine = true}}}};
}

} // namespace

// ---------------------------------------------------------------- TEditMatPret

TEditMatPret::TEditMatPret(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, MatPrets, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Fiche de prêt de matériel"));
    setHelpContext(recordHelp);
    for (const ui::FormGroup &g : pretGroups(designations(md.session()), memberNames(md.session(), true)))
        addGroup(g);
    // Connected only if the form built a combo box for Nom. QComboBox::activated fires on a user's
    // choice, not on values set by code.
    if (auto *box = form().get<ui::FieldComboBox>(Nom))
        connect(box, &QComboBox::activated, this, &TEditMatPret::RecupereCaracteristiques);
}

void TEditMatPret::prepare()
{
    // Runs when the table starts a new record, so each new loan begins with the defaults of
    // setNewLoanDefaults.
    placeHook(data::Table::Event::NewRecord, [](data::Table &t) { setNewLoanDefaults(t); });
    // Checked after the record is posted, so the loan stays stored and the user is only warned.
    placeHook(data::Table::Event::AfterPost, [this](data::Table &t) {
        if (!loanNamesAnItem(md_.session(), t))
            ui::Messages::warning(UnknownItemWarning, this);
    });
}

void TEditMatPret::RecupereCaracteristiques()
{
    // Does nothing while there is no table or it is not open.
    data::Table *t = table();
    if (!t || !t->isActive())
        return;
    // The designation is read back from the record. When several items share it,
    // copyItemCharacteristics takes the last one found.
    ui::attempt(this, [&] { copyItemCharacteristics(md_.session(), *t, t->asString(Nom)); });
}

TVisuEditMatPret::TVisuEditMatPret(const data::Table &prets, QWidget *parent)
    : SheetWindow(prets, parent)
{
    setWindowTitle(QStringLiteral("Fiche de prêt de matériel"));
    setHelpContext(recordHelp);
    // Empty choice lists, since the sheet only shows stored values. Each group goes in column 0 on
    // its own row k.
    const QList<ui::FormGroup> groups = pretGroups({}, {});
    for (int k = 0; k < groups.size(); ++k)
        addGroup(groups.at(k), k, 0);
}

// ---------------------------------------------------------------- TListeMatPrets

ui::ListDescription pretListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste du matériel prêté"), .helpContext = listHelp};
    desc.tabs = {
        {.title = QStringLiteral("Prêts matériels"),
         .table = MatPrets,
         .singular = QStringLiteral("prêt"),
         .plural = QStringLiteral("prêts"),
         .columns = {{QStringLiteral("Date pret"), QStringLiteral("Date prêt"), 10},
                     {QStringLiteral("Date retour prevue"), QStringLiteral("Date retour prévue"), 10},
                     {QStringLiteral("Emprunteur"), {}, 25},
                     {QStringLiteral("Caution"), {}, 10},
                     {QStringLiteral("Categorie"), QStringLiteral("Catégorie"), 15},
                     {Nom, QStringLiteral("Désignation"), 20},
                     {QStringLiteral("Quantite"), QStringLiteral("Quantité"), 7},
                     {QStringLiteral("Couleur"), {}, 10},
                     {QStringLiteral("Taille"), {}, 7},
                     {QStringLiteral("Type"), {}, 15},
                     {QStringLiteral("Marque"), {}, 15},
                     {QStringLiteral("Fournisseur"), {}, 20},
                     {QStringLiteral("Commentaires"), {}, 30}},
         .printColumns = {column("Categorie", "Catégorie", 13), column("Type", "Type", 11),
                          column("Nom", "Désignation du matériel", 18), column("Marque", "Marque", 11),
                          column("Couleur", "Couleur", 8), column("Fournisseur", "Fournisseur", 13),
                          column("Quantite", "Nb empruntés", 7), column("Taille", "Taille", 6),
                          column("Date pret", "Date du prêt", 9),
                          column("Emprunteur", "Nom de l'emprunteur", 18),
                          column("Date retour prevue", "Date de retour prévue", 9),
                          column("Caution", "Caution", 9), column("Commentaires", "Commentaires", 20)},
         .exportColumns = {column("Date pret", "Date du prêt", 10),
                           column("Date retour prevue", "Date retour prévue", 10),
                           column("Emprunteur", "Emprunteur", 30), column("Categorie", "Catégorie", 30),
                           column("Nom", "Désignation", 30), column("Type", "Type", 30),
                           column("Marque", "Marque", 30), column("Fournisseur", "Fournisseur", 30),
                           column("Taille", "Taille", 10), column("Couleur", "Couleur", 10),
                           column("Quantite", "Quantité", 6),
                           column("Commentaires", "Etat / Commentaires", 40)},
         .deletion = {
             .confirmation =
                 [](data::Table &) {
                     return QStringLiteral(
                         "Etes-vous sûr de vouloir supprimer cette fiche de prêt de matériel ?");
                 },
             .progress =
                 [](data::Table &) { return QStringLiteral("Suppression de la fiche de prêt en cours ..."); },
             .done =
                 [](data::Table &) { return QStringLiteral("Suppression de la fiche de prêt effectuée"); },
             .thenFirst = true}}};
    desc.noSearch = true;
    // Adding and modifying use the same record window; the boolean passed to editRecord marks a
    // new record. The window is built per call and lives only for that edit.
    desc.add = [](ui::ListWindow &w) {
        TEditMatPret record(w.modules(), &w);
        w.editRecord(record, true);
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditMatPret record(w.modules(), &w);
        w.editRecord(record, false);
    };
    // Opens a read-only sheet over the list's current record, modal.
    desc.view = [](ui::ListWindow &w) { TVisuEditMatPret(*w.currentTable(), &w).showModal(); };
    // Printing and export go through the common list outputs; the workbook uses the equipment
    // sheet style.
    desc.print = core::printTab(QStringLiteral("Liste des prêts de matériels"));
    desc.exportList = core::exportTabs(QStringLiteral("Prêts matériels.xlsx"),
                                       QStringLiteral("Liste des prêts de matériels"), ExportStyle);
    desc.hints = {.remove = QStringLiteral("Supprimer la fiche sélectionnée"),
                  .modify = QStringLiteral("Modifier la fiche sélectionnée"),
                  .view = QStringLiteral("Voir la fiche prêt de matériel sélectionnée"),
                  .add = QStringLiteral("Ajouter une nouvelle fiche"),
                  .print = QStringLiteral("Imprimer la liste"),
                  .exportList = QStringLiteral("Exporter la liste vers Excel")};
    return desc;
}

TListeMatPrets::TListeMatPrets(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, pretListDescription(), rights, parent)
{
    topBand()->addWidget(new QLabel(
        QStringLiteral("Double  cliquez sur le matériel sélectionné pour modifier sa fiche"), this));
    topBand()->addStretch(1);
}

// However the window goes ("&Quitter", Escape, the title bar's button).
void TListeMatPrets::done(int result)
{
    // The recount runs under a busy cursor. "Mise à jour terminée." is shown only when ui::attempt
    // reports success. ListWindow::done is called in either case, so the window closes even when
    // the recount fails.
    showStatus(QStringLiteral("Mise à jour des emprunts sur les fiches matériels en cours..."));
    if (ui::attempt(this, [&] {
            ui::BusyCursor busy;
            recountLoans(modules().session());
        }))
        showStatus(QStringLiteral("Mise à jour terminée."));
    ListWindow::done(result);
}

// ---------------------------------------------------------------- TMaterielDotation

namespace {

ui::ListDescription dotationDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Liste des effets attribués sur les fiches \"Joueur\""),
                             .helpContext = summaryHelp};
    desc.tabs = {
        {.title = QStringLiteral("Dotations"),
         .table = MatDotations,
         .singular = QStringLiteral("ligne"),
         .plural = QStringLiteral("lignes"),
         .columns = {column("Categorie", "Catégorie", 25), column("Equipe", "Equipe", 15),
                     column("Materiel", "Effet en dotation", 30), column("Taille", "Taille", 10),
                     column("Nb joueurs dotes", "Nb joueurs dotés", 12)},
         .exportColumns = {column("Categorie", "Catégorie", 30), column("Equipe", "Equipe", 30),
                           column("Materiel", "Effet en dotation", 30), column("Taille", "Taille", 10),
                           column("Nb joueurs dotes", "Nb joueurs dotés", 7)}}};
    // No add, modify or view action is set: the rows are rebuilt from member records and not
    // edited here.
    desc.noDelete = true;
    desc.noSearch = true;
    // The cast holds because this description is only used by the TMaterielDotation constructor.
    // The printed report gets the totals from the last build.
    desc.print = printReportOf([](ui::ListWindow &w, data::Table &t) {
        return makeTQmatDotation(t, totalTexts(static_cast<TMaterielDotation &>(w).totals()));
    });
    desc.exportList =
        core::exportTabs(QStringLiteral("Matériels Dotation Fiche Joueur.xlsx"),
                         QStringLiteral("Liste des effets en dotation sur fiche \"Joueur\""), ExportStyle);
    desc.hints = {.print = QStringLiteral("Imprimer la liste"),
                  .exportList = QStringLiteral("Exporter la liste vers Excel")};
    return desc;
}

} // namespace

TMaterielDotation::TMaterielDotation(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, dotationDescription(), rights, parent)
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    // Seven labels, one per line of totalTexts. They go four to a row: k / 4 gives the row and k %
    // 4 the column, so k = 5 lands in row 1, column 1.
    for (int k = 0; k < 7; ++k) {
        auto *label = new QLabel(box);
        label->setObjectName(QStringLiteral("Total%1").arg(k));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        grid->addWidget(label, k / 4, k % 4);
        labels_.append(label);
    }
    topBand()->addWidget(box, 1);
}

void TMaterielDotation::build()
{
    ui::BusyCursor busy;
    // If the rebuild fails, totals_ keeps its previous values (zero at first), and the labels show
    // those.
    ui::attempt(this, [&] { totals_ = buildAllocation(modules().session()); });
    const QStringList texts = totalTexts(totals_);
    // labels_ holds seven labels and totalTexts returns seven lines, so at(k) stays in range.
    for (int k = 0; k < labels_.size(); ++k)
        labels_.at(k)->setText(texts.at(k));
}

void TMaterielDotation::Affiche()
{
    // Rebuilding before each showing keeps MatDotations and the totals in step with the member
    // records.
    build();
    showModal();
}

} // namespace corvane::equipment
