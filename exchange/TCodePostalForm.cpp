/*
 * Shows the club's postal-code list and also serves as a town picker. The constructor builds the
 * list from townListDescription, then adds the button for the national list and the département
 * filter. The chosen filter is stored as a property of the data module and reapplied by
 * applyFilter on opening, after each choice and after a recovery. Ouvre positions the list on a
 * town, remembers that row and runs modally. Afterwards villeDesignee reports whether a double
 * click picked a town or the user moved off the starting row.
 */
#include "exchange/TCodePostalForm.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "exchange/TEdCodeForm.h"
#include "exchange/TRecupCodeForm.h"
#include "ui/Attempt.h"
#include "ui/ChoiceComboBox.h"

#include <QLabel>

#include <optional>

namespace corvane::exchange {

namespace {

// The filter chosen lasts for the run; it is kept on the data module, so a
// new data folder (a test, a restore) starts without one.
const char *const FilterProperty = "corvane.exchange.filtreDepartement";

} // namespace

namespace {

ui::ListDescription townListDescription()
{
    // The list has one tab over Codepostaux, showing the code, the town and the département, with
    // their relative widths.
    ui::ListDescription desc{.title = finderCaption({}), .helpContext = 25};
    desc.tabs = {{.title = {},
                  .table = QStringLiteral("Codepostaux"),
                  .singular = QStringLiteral("ville"),
                  .plural = QStringLiteral("villes"),
                  .columns = {{QStringLiteral("Code postal"), {}, 11},
                              {QStringLiteral("Ville"), {}, 36},
                              {QStringLiteral("Departement"), QStringLiteral("Département"), 28}},
                  .titleColour = QColor(166, 202, 240)}};
    desc.hints.modify = QStringLiteral("Modifier le code postal ou la ville sélectionnée");
    desc.hints.add = QStringLiteral("Ajouter un nouveau code postal");
    // Deleting goes through the navigator's button.
    desc.noDelete = true;
    desc.noSearch = true;
    desc.keepPosition = true;
    // The casts hold because this description is only handed to TCodePostalForm's constructor.
    desc.modify = [](ui::ListWindow &w) { static_cast<TCodePostalForm &>(w).editer(); };
    desc.add = [](ui::ListWindow &w) { static_cast<TCodePostalForm &>(w).nouveau(); };
    // View only: the list is all there is to see.
    desc.view = [](ui::ListWindow &) {};
    return desc;
}

} // namespace

TCodePostalForm::TCodePostalForm(data::ModuleData &md, QChar droit, QWidget *parent)
    : ListWindow(md, townListDescription(), droit, parent)
    , md_(md)
    , codes_(md.table(QStringLiteral("Codepostaux")))
{
    // Deleting is shown on the navigator because the list's own delete is turned off above.
    navigator()->setVisibleButtons(ui::MoveButtons | ui::NavButton::Delete);
    navigator()->setHint(ui::NavButton::Delete,
                         QStringLiteral("Supprimer le code postal ou la ville sélectionnée"));
    button(Action::Ajouter)->setText(QStringLiteral("Nouveau code postal"));
    recuperer_ =
        addToolButton(QStringLiteral("Récuperer un code postal parmi\nla liste des codes postaux français"),
                      ui::icon(ui::Icon::Search),
                      QStringLiteral("Récupérer des villes de la liste nationale"), Action::Quitter);
    connect(recuperer_, &QToolButton::clicked, this, &TCodePostalForm::recuperer);

    auto *label = new QLabel(QStringLiteral("Filtrer cette liste sur"), this);
    filtre_ = new ui::ChoiceComboBox(this);
    filtre_->addItem(AucunDepartement);
    filtre_->addItems(departements());
    filtre_->setMaxVisibleItems(25);
    filtre_->setMinimumWidth(220);
    topBand()->addWidget(label);
    topBand()->addWidget(filtre_);
    topBand()->addStretch(1);
    // activated fires only on a user's choice, so the setShownText call in applyFilter does not
    // come back here.
    connect(filtre_, &QComboBox::activated, this, [this](int index) { filtrer(filtre_->itemText(index)); });
    // Without the rights to change, the delete button is hidden and the national list cannot be
    // reached.
    if (viewOnly()) {
        navigator()->setVisibleButtons(ui::MoveButtons);
        recuperer_->setEnabled(false);
    }
    resize(820, 580);
}

QString TCodePostalForm::savedFilter() const
{
    return md_.property(FilterProperty).toString();
}

void TCodePostalForm::filtrer(const QString &departement)
{
    // An empty département is stored as AucunDepartement, so a stored choice is never empty.
    const QString name = departement.isEmpty() ? AucunDepartement : departement;
    md_.setProperty(FilterProperty, name);
    applyFilter();
}

void TCodePostalForm::applyFilter()
{
    // Before any choice this run, the property is empty and the whole list is named.
    const QString name = savedFilter().isEmpty() ? AucunDepartement : savedFilter();
    filtre_->setShownText(name);
    setWindowTitle(finderCaption(name));
    // Filtering waits for an open cursor with no edit under way; otherwise only the combo box and
    // the title change.
    if (codes_->isActive() && !codes_->isEditing())
        filterOnDepartement(*codes_, name);
}

// The filter comes before positioning, so the search runs within the rows the user will see. The
// result tells whether the town was found.
bool TCodePostalForm::positionne(const QString &ville)
{
    prepare();
    applyFilter();
    return positionOnTown(*codes_, ville);
}

int TCodePostalForm::Ouvre(const QString &ville)
{
    positionne(ville);
    // The starting row is kept, so villeDesignee can tell a move from staying put.
    openedAt_ = codes_->bookmark();
    picked_ = false;
    return showModal();
}

void TCodePostalForm::Affiche()
{
    // Opened for the window's whole life, then shown without a town to look for.
    data::OpenedTable opened(codes_);
    Ouvre(QString());
}

bool TCodePostalForm::villeDesignee() const
{
    // Opened on row 12 and closed on row 40, the result is true. Closed on row 12 without a double
    // click, it is false.
    return picked_ || (codes_->isActive() && codes_->bookmark().rowid != openedAt_.rowid);
}

QString TCodePostalForm::villeChoisie() const
{
    return villeCourante().ville;
}

Town TCodePostalForm::villeCourante() const
{
    return currentTown(*codes_);
}

void TCodePostalForm::showEvent(QShowEvent *event)
{
    // Shown by itself (not through Ouvre): the list is opened and filtered here.
    if (!codes_->isActive()) {
        // The same prepare-then-filter sequence as positionne, without positioning.
        prepare();
        applyFilter();
    }
    ListWindow::showEvent(event);
}

void TCodePostalForm::openRecord()
{
    // The picker closes on a double click, whatever the rights.
    if (picker_ && sender() == grid(0)) {
        picked_ = true;
        done(QDialog::Accepted);
        return;
    }
    ListWindow::openRecord();
}

void TCodePostalForm::editer()
{
    // With a closed or empty list, there is no selected town to edit.
    if (!codes_->isActive() || codes_->isEmpty())
        return;
    TEdCodeForm w(md_, this);
    w.Affiche(villeChoisie());
}

void TCodePostalForm::nouveau()
{
    TEdCodeForm w(md_, this);
    w.Affiche(QString());
}

void TCodePostalForm::recuperer()
{
    // The busy cursor covers only the building of the recovery window and ends before that window
    // waits on the user.
    std::optional<ui::BusyCursor> busy(std::in_place);
    TRecupCodeForm w(md_, this);
    busy.reset();
    w.Affiche();
    // Towns were perhaps added: the list and its filter follow.
    applyFilter();
}

void TCodePostalForm::counted(int tab, int count)
{
    Q_UNUSED(tab);
    Q_UNUSED(count);
    // Each recount relabels the modify button, but only when changes are allowed; the tab and the
    // count are not used.
    if (!viewOnly())
        button(Action::Modifier)->setText(QStringLiteral("Editer"));
}

} // namespace corvane::exchange
