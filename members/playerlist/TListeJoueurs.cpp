/*
 * Builds the "Saisie des joueurs" list window over the Joueurs table. playerListDescription gives
 * the ListWindow base one tab per PlayerTab from the parameters, all with the same columns, search
 * fields and deletion rule, plus the callbacks the base calls for Modifier, Ajouter, view, print
 * and export. TListeJoueurs adds sort radio buttons that switch the table's index, and a
 * type-ahead search: an event filter on the first grid gathers printable keys in quickText_ and
 * moves to the nearest record. searchCleared_ decides whether Escape clears that text or closes
 * the window, and a tab change resets both. The sort box and Imprimer are turned off while a
 * record is being edited.
 */
#include "members/playerlist/TListeJoueurs.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "members/dossiers/TListeDossiers.h"
#include "members/player/TEditJoueurs.h"
#include "members/playerlist/PlayerRemoval.h"
#include "members/playerlist/PlayerReports.h"
#include "members/playerlist/PlayerWorkbook.h"
#include "members/playerlist/TVisuEditJoueur.h"
#include "outputs/report/PrintStep.h"
#include "outputs/workbook/WorkbookExport.h"
#include "ui/Attempt.h"
#include "ui/Icons.h"
#include "ui/TRenseignement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QToolButton>

namespace corvane::members {

using namespace playerlist;

namespace {

const QString Joueurs = QStringLiteral("Joueurs");

// The grid's columns; `Type activite` stays hidden after "Mixte".
data::ColumnSet playerColumns()
{
    // A null title becomes an empty QString and a missing width stays 0; all texts are read as
    // UTF-8, so accented captions such as "Survêtement" come through.
    auto c = [](const char *field, const char *title = nullptr, int chars = 0) {
        return data::ListColumn{QString::fromUtf8(field), title ? QString::fromUtf8(title) : QString(),
                                chars};
    };
    data::ColumnSet columns{c("Nom", nullptr, 18),
                            c("Prenom", nullptr, 15),
                            c("Date de naissance", "Naissance", 11),
                            c("Num license", nullptr, 12),
                            c("Date de paiement", "Date paiement", 14),
                            c("Cotisation", nullptr, 11),
                            c("Paye", nullptr, 6),
                            c("Restant du", nullptr, 11),
                            c("Categorie", nullptr, 14),
                            c("Equipe", nullptr, 12),
                            c("Classement S", "Simple", 7),
                            c("Classement D", "Double", 7),
                            c("Classement DM", "Mixte", 7),
                            c("Type activite"),
                            c("Num licence educateur"),
                            c("Poste joue"),
                            c("Num maillot"),
                            c("Pied"),
                            c("Dispo"),
                            c("Date modification"),
                            c("Autorisation parentale"),
                            c("Date entree"),
                            c("Date sortie"),
                            c("Num bordereau"),
                            c("Nepasenvoyer"),
                            c("Survetement", "Survêtement"),
                            c("Taille survetement"),
                            c("Autorisation publ Web"),
                            c("Educateur"),
                            c("Nom du payeur"),
                            c("Distinction"),
                            c("Arbitre"),
                            c("ArbitreDelegue"),
                            c("Membre bureau"),
                            c("Titre"),
                            c("Mutation"),
                            c("Departement origine"),
                            c("Sigle club origine")};
    // Index 13 is "Type activite", counting "Nom" as 0; adding or removing a column ahead of it
    // would hide a different column.
    columns[13].hidden = true;
    return columns;
}

// The record window needs the towns for its town picker.
void openRecordWindow(ui::ListWindow &w, bool asNew)
{
    data::ModuleData &md = w.modules();
    // towns stays in scope until editRecord returns, so the postcode table stays open for as long
    // as the record window runs.
    data::OpenedTable towns(md.table(QStringLiteral("Codepostal")));
    // Adding switches to "Tous" first; modifying keeps the tab the officer is on.
    if (asNew)
        w.setCurrentTab(TabTous);
    // The lambda captures md, w and asNew by reference, so it must not be kept past this call.
    w.editRecord(asNew, [&] {
        TEditJoueurs record(md, &w);
        if (asNew)
            record.AfficheNouveau();
        else
            record.Affiche();
    });
}

ui::ListDescription playerListDescription(data::ModuleData &md)
{
    data::Table *joueurs = md.table(Joueurs);
    ui::ListDescription desc{.title = QStringLiteral("Saisie des joueurs"), .helpContext = 21};
    // The starting index is the Nom sort, which matches sort_'s default and the radio button
    // checked in the constructor.
    desc.index = indexName(PlayerSort::Nom);
    const QList<ui::SearchField> search{{QStringLiteral("Nom"), QStringLiteral("Nom")},
                                        {QStringLiteral("N° de licence"), QStringLiteral("Num license")},
                                        {QStringLiteral("Prénom"), QStringLiteral("Prenom")}};
    // Deleting a member takes his paid fee receipts and perhaps his photo,
    // with questions of its own; the list is read again afterwards.
    const ui::DeleteRules deletion{.remove = [](ui::ListWindow &w, data::Table &t) {
        // Only a Removed outcome reloads the table, under a busy cursor; any other outcome leaves
        // the grid as it was.
        const auto status = [&w](const QString &text) { w.showStatus(text); };
        if (deletePlayer(w.modules(), t, data::appFolders().photos(), &w, status) ==
            RemovalOutcome::Removed) {
            ui::BusyCursor busy;
            t.refresh();
        }
    }};
    // Built once, then copied into every tab.
    const data::ColumnSet columns = playerColumns();
    for (const PlayerTab &t : playerTabs(data::parametres())) {
        desc.tabs.append({.title = t.caption,
                          .table = Joueurs,
                          .filter = tabFilter(t, *joueurs),
                          .singular = QStringLiteral("joueur"),
                          .plural = QStringLiteral("joueurs"),
                          .columns = columns,
                          .search = search,
                          .deletion = deletion,
                          .titleColour = t.titleColour});
    }
    desc.hints = {.remove = QStringLiteral("Supprimer le joueur sélectionné"),
                  .modify = QStringLiteral("Modifier le joueur sélectionné"),
                  .view = QStringLiteral("Voir la fiche du joueur sélectionné"),
                  .add = QStringLiteral("Ajouter un joueur"),
                  .print = QStringLiteral("Imprimer la liste des joueurs"),
                  .search = QStringLiteral("Effectuer une recherche"),
                  .exportList = QStringLiteral("Exporter la liste des joueurs vers Excel")};
    desc.modify = [](ui::ListWindow &w) { openRecordWindow(w, false); };
    desc.add = [](ui::ListWindow &w) { openRecordWindow(w, true); };
    desc.view = [](ui::ListWindow &w) {
        TVisuEditJoueur sheet(*w.currentTable(), &w);
        sheet.Affiche();
    };
    desc.print = [](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        // The report is given the table itself, so the bookmark puts the officer back on the
        // record he was on once printing ends.
        const data::Table::Bookmark back = t.bookmark();
        // The cast holds because this description is only passed to TListeJoueurs' own
        // constructor.
        auto report = makeTQjoueurs(t, static_cast<TListeJoueurs &>(w).sort());
        core::report::printReport(*report, w.modules().parametres(), &w);
        t.gotoBookmark(back);
    };
    desc.exportList = [](ui::ListWindow &w) {
        // The export works from the current table in its current order and filter, so it switches
        // to "Tous" to write every member.
        w.setCurrentTab(TabTous);
        QString done;
        if (exportPlayerWorkbook(*w.currentTable(), w.modules().parametres(), &w, &done))
            w.statusLine()->showMessage(done, core::workbook::WorkbookExport::DoneTextDuration);
    };
    return desc;
}

} // namespace

// The description, with all its callbacks, is built from md before the base class exists; joueurs_
// is then the same table the tabs filter.
TListeJoueurs::TListeJoueurs(data::ModuleData &md, QChar droit, QWidget *parent)
    : ListWindow(md, playerListDescription(md), droit, parent)
    , joueurs_(md.table(Joueurs))
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Keys typed in the grid reach eventFilter before the grid handles them; this drives the quick
    // search.
    grid(0)->installEventFilter(this);

    sortBox_ = new QGroupBox(QStringLiteral(" Options de tri "), this);
    auto *sortLayout = new QHBoxLayout(sortBox_);
    sortGroup_ = new QButtonGroup(this);
    const struct {
        PlayerSort sort;
        const char *text;
    } sorts[] = {
        {PlayerSort::Nom, "Nom"}, {PlayerSort::Categorie, "Catégorie"}, {PlayerSort::Equipe, "Equipe"}};
    for (const auto &s : sorts) {
        auto *b = new QRadioButton(QString::fromUtf8(s.text), sortBox_);
        // A sort button never takes keyboard focus, so clicking one leaves focus where it was, for
        // example on the grid that feeds the quick search.
        b->setFocusPolicy(Qt::NoFocus);
        // Each button's id is its PlayerSort value, so idClicked converts straight back with
        // PlayerSort(id).
        sortGroup_->addButton(b, int(s.sort));
        sortLayout->addWidget(b);
    }
    sortGroup_->button(int(PlayerSort::Nom))->setChecked(true);
    connect(sortGroup_, &QButtonGroup::idClicked, this, [this](int id) { setSort(PlayerSort(id)); });
    topBand()->addWidget(sortBox_);
    topBand()->addStretch(1);

    // Each member's file, complete or not, in a window of its own.
    QToolButton *dossiers =
        addToolButton(QStringLiteral("&Dossiers"), ui::icon(ui::Icon::List),
                      QStringLiteral("Voir les dossiers des licenciés : pièces données et "
                                     "manquantes"),
                      Action::Imprimer);
    dossiers->setObjectName(QStringLiteral("Dossiers"));
    connect(dossiers, &QToolButton::clicked, this,
            [this] { TListeDossiers(modules(), rights(), this).Affiche(); });
}

void TListeJoueurs::Affiche()
{
    showModal();
}

QRadioButton *TListeJoueurs::sortButton(PlayerSort sort) const
{
    return qobject_cast<QRadioButton *>(sortGroup_->button(int(sort)));
}

void TListeJoueurs::setSort(PlayerSort sort)
{
    // If the pending edit cannot be left, the previous button is checked again and sort_ and the
    // index stay unchanged.
    if (joueurs_->isEditing() && !grid(0)->leaveRecord()) {
        sortGroup_->button(int(sort_))->setChecked(true);
        return;
    }
    sort_ = sort;
    // The button is already checked when the officer clicked it; it is only set here when the sort
    // is changed from code.
    if (!sortGroup_->button(int(sort))->isChecked())
        sortGroup_->button(int(sort))->setChecked(true);
    // Dropping a sort set by clicking a column title makes typed() search on the radio sort's
    // field again.
    grid(0)->forgetSortField();
    // With the table closed only sort_ changes; the index is applied next time setSort runs on an
    // open table.
    if (joueurs_->isActive())
        joueurs_->setIndexName(indexName(sort));
}

void TListeJoueurs::tabChanged(int tab)
{
    Q_UNUSED(tab);
    quickText_.clear();
    searchCleared_ = true;
}

void TListeJoueurs::counted(int tab, int count)
{
    Q_UNUSED(tab);
    Q_UNUSED(count);
    // Printing and sorting wait for a pending edit to end.
    const bool browsing = joueurs_->isActive() && !joueurs_->isEditing();
    sortBox_->setEnabled(browsing);
    // This only turns Imprimer off; nothing here turns it back on.
    if (!browsing)
        button(Action::Imprimer)->setEnabled(false);
}

void TListeJoueurs::quit()
{
    showStatus(QStringLiteral("Mise à jour des données en cours ..."));
    ListWindow::quit();
}

void TListeJoueurs::typed(const QString &text)
{
    searchCleared_ = false;
    // Each key adds to the text already typed, and the whole text is searched again, so "D", "U",
    // "P" searches "D", then "DU", then "DUP".
    quickText_ += text;
    if (!joueurs_->isActive() || joueurs_->isEmpty())
        return;
    // A sort picked by column title wins and keeps its direction; otherwise the radio sort's field
    // is searched in ascending order.
    const bool byTitle = !joueurs_->orderField().isEmpty();
    const QString field = byTitle ? joueurs_->orderField() : sortField(sort_);
    const int row = nearestRow(*joueurs_, field, quickText_, byTitle && joueurs_->orderDescending());
    // nearestRow counts from 0 and recNo from 1: row 4 is record 5. A negative row or the record
    // already shown leaves the cursor where it is.
    if (row >= 0 && row + 1 != joueurs_->recNo())
        joueurs_->setRecNo(row + 1);
}

void TListeJoueurs::escapePressed()
{
    // searchCleared_ is true when nothing has been typed since the last clear, so this Escape
    // closes the window.
    if (searchCleared_) {
        reject(); // "&Quitter" when it is enabled, else the warning
        return;
    }
    // A first Escape forgets the typed text and goes back to the top.
    quickText_.clear();
    searchCleared_ = true;
    // While a record is being edited the cursor is not moved; only the typed text is dropped.
    if (joueurs_->isActive() && !joueurs_->isEditing())
        joueurs_->first();
}

void TListeJoueurs::keyPressEvent(QKeyEvent *event)
{
    // Escape with no modifier pressed on the window itself acts as it does in the grid; any other
    // key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        escapePressed();
        return;
    }
    ListWindow::keyPressEvent(event);
}

bool TListeJoueurs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid(0) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            escapePressed();
            return true;
        }
        // Backspace is always consumed, so it never reaches the grid, even when there is no typed
        // text to shorten.
        if (key->key() == Qt::Key_Backspace) {
            if (!quickText_.isEmpty()) {
                quickText_.chop(1);
                searchCleared_ = false;
                // Removing the last character goes back to the first record; otherwise the
                // shortened text is searched again from scratch, so "DUP" becomes a search for
                // "DU".
                if (quickText_.isEmpty())
                    joueurs_->first();
                else {
                    const QString t = quickText_;
                    quickText_.clear();
                    typed(t);
                }
            }
            return true;
        }
        const QString text = key->text();
        // Keys held with Ctrl, Alt or Meta pass through, so shortcuts keep working.
        const bool control = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!control && !text.isEmpty() && text.at(0).isPrint() && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter) {
            if (!joueurs_->isEditing())
                typed(text);
            return true;
        }
    }
    // Everything else, including keys for other watched objects, goes to the base filter.
    return ListWindow::eventFilter(watched, event);
}

} // namespace corvane::members
