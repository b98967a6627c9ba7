/*
 * Drives the window showing one follow-up list over the TableListe snapshot, with a filter combo,
 * a sort combo, printing and, for the custom list, export to a workbook. The list description is
 * built before the window exists, so its tab filter reads a shared predicate, and setFiltre()
 * replaces that predicate in place. setFiltre() and setTri() update the cursor and then call
 * changed(), which rewinds the cursor, retitles the window and recounts. imprimer() builds the
 * report from the cursor and puts the cursor back on the record it started from.
 */
#include "members/followup/FollowUpWindow.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "members/followup/FollowUpReports.h"
#include "outputs/lists/ListOutputs.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QComboBox>
#include <QLabel>

namespace corvane::members::followup {

namespace {

const QString TableListe = QStringLiteral("TableListe");

// Each list has its own help context; Joueurs falls through the switch to the default.
int helpContext(Liste liste)
{
    switch (liste) {
    case Liste::Impayes:
        return 32;
    case Liste::Certificats:
        return 33;
    case Liste::Autorisations:
        return 36;
    case Liste::Joueurs:
        break;
    }
    return 31;
}

// The certificates and authorisations lists reuse their unfiltered print title as the window
// caption.
QString caption(Liste liste)
{
    switch (liste) {
    case Liste::Impayes:
        return QStringLiteral("Liste des impayés");
    case Liste::Joueurs:
        return QStringLiteral("Liste des joueurs");
    case Liste::Certificats:
    case Liste::Autorisations:
        break;
    }
    return titre(liste, 0);
}

// Fills the pattern with 1 to 5: "Paye acc%1" gives "Paye acc1" through "Paye acc5".
QStringList range(const QString &pattern)
{
    QStringList out;
    for (int k = 1; k <= 5; ++k)
        out.append(pattern.arg(k));
    return out;
}

// The grid's columns in the lists' order; `Type activite` stays hidden.
data::ColumnSet columns(Liste liste)
{
    // The column order depends on the list. Only the custom list adds Poste joue, the player
    // fields and Distinction, and puts Type activite before Membre bureau. Nom du payeur comes
    // after Cotisation for unpaid fees and after Date de paiement for the custom list.
    const bool joueurs = liste == Liste::Joueurs, impayes = liste == Liste::Impayes;
    QStringList fields{QStringLiteral("Num license"), QStringLiteral("Nom"),
                       QStringLiteral("Prenom"),      QStringLiteral("Date de naissance"),
                       QStringLiteral("Categorie"),   QStringLiteral("Equipe")};
    if (joueurs)
        fields << QStringLiteral("Poste joue");
    fields << QStringLiteral("Paye") << QStringLiteral("Restant du") << QStringLiteral("Cotisation");
    if (impayes)
        fields << QStringLiteral("Nom du payeur");
    if (joueurs)
        fields << QStringLiteral("Type activite");
    fields << QStringLiteral("Membre bureau");
    if (!joueurs)
        fields << QStringLiteral("Type activite");
    if (impayes)
        fields << QStringLiteral("Etudiant");
    if (joueurs)
        fields << QStringLiteral("Dispo") << QStringLiteral("Educateur") << QStringLiteral("Num maillot")
               << QStringLiteral("Pied");
    fields << QStringLiteral("Date entree") << QStringLiteral("Date modification")
           << QStringLiteral("Date sortie") << range(QStringLiteral("Date accompte %1"))
           << QStringLiteral("Date de paiement");
    if (joueurs)
        fields << QStringLiteral("Nom du payeur");
    fields << range(QStringLiteral("Paye acc%1")) << QStringLiteral("Dette") << QStringLiteral("Avoir")
           << QStringLiteral("Jeune") << range(QStringLiteral("Accompte %1"))
           << range(QStringLiteral("Num Accompte %1")) << QStringLiteral("Num cotisation")
           << QStringLiteral("Sexe") << QStringLiteral("Situation") << QStringLiteral("Adresse")
           << QStringLiteral("Adresse1") << QStringLiteral("Ville") << QStringLiteral("Code postal")
           << QStringLiteral("Tel") << QStringLiteral("Fax") << QStringLiteral("Port")
           << QStringLiteral("Mail") << QStringLiteral("Titre") << QStringLiteral("Commentaires");
    if (joueurs)
        fields << QStringLiteral("Distinction") << QStringLiteral("Banque");
    data::ColumnSet set;
    for (const QString &f : fields) {
        // Type activite stays in the set but hidden; Nom and Prenom get a width of 16 characters.
        data::ListColumn c{.field = f};
        c.hidden = f == QLatin1String("Type activite");
        if (f == QLatin1String("Nom") || f == QLatin1String("Prenom"))
            c.chars = 16;
        set.append(c);
    }
    return set;
}

ui::ListDescription followUpDescription(Liste liste, const std::shared_ptr<data::Table::Predicate> &state)
{
    ui::ListDescription desc{.title = caption(liste), .helpContext = helpContext(liste)};
    // The filter holds the shared pointer and calls whatever predicate it points to at each call,
    // so replacing *state changes the filtering without rebuilding the description.
    ui::ListTab tab{.table = TableListe,
                    .filter = [state](const data::RecordView &r) { return (*state)(r); },
                    .singular = singulier(liste),
                    .plural = pluriel(liste),
                    .columns = columns(liste)};
    // Only the unpaid list shows a running total of Restant du.
    if (liste == Liste::Impayes)
        tab.totals = {{.field = QStringLiteral("Restant du"), .label = QStringLiteral("Total des impayés:")}};
    desc.tabs = {tab};
    desc.noDelete = true;
    desc.noSearch = true;
    desc.hints.print = QStringLiteral("Imprimer la liste");
    // The cast holds because this description is built only for a FollowUpWindow.
    desc.print = [](ui::ListWindow &w) { static_cast<FollowUpWindow &>(w).imprimer(); };
    if (liste == Liste::Joueurs) {
        // The custom list as it shows (filter, order, columns) into a workbook.
        desc.hints.exportList = QStringLiteral("Exporter la liste vers Excel");
        // The workbook gets the window's current title, so it names the filter and sort in force.
        desc.exportList = [](ui::ListWindow &w) {
            core::exportTab(QStringLiteral("Liste des joueurs.xlsx"),
                            static_cast<FollowUpWindow &>(w).titre())(w);
        };
    }
    return desc;
}

// The label is the combo's buddy, so the "&" shortcut in its text moves focus to the combo; 16 of
// spacing separates this pair from the next one.
QComboBox *choice(const QString &text, const QStringList &items, QHBoxLayout *band, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    auto *box = new QComboBox(parent);
    box->addItems(items);
    label->setBuddy(box);
    band->addWidget(label);
    band->addWidget(box);
    band->addSpacing(16);
    return box;
}

} // namespace

// Creates the shared predicate, starting with filter 0 (keep all), before the base class is built,
// so that the description's filter and state_ point to the same predicate.
FollowUpWindow::FollowUpWindow(data::ModuleData &md, Liste liste, QChar rights, QWidget *parent)
    : FollowUpWindow(md, liste, rights, parent, std::make_shared<data::Table::Predicate>(filtre(0)))
{}

FollowUpWindow::FollowUpWindow(data::ModuleData &md, Liste liste, QChar rights, QWidget *parent,
                               std::shared_ptr<data::Table::Predicate> state)
    : ListWindow(md, followUpDescription(liste, state), rights, parent)
    , liste_(liste)
    , state_(std::move(state))
    , tris_(tris(liste))
{
    // The authorisations list has no filter combo, so filtreBox_ stays null there, and setFiltre()
    // checks for that.
    if (liste != Liste::Autorisations) {
        filtreBox_ = choice(QStringLiteral("&Filtrage :"), filtres(), topBand(), this);
        // activated fires only on a user's choice, so setFiltre()'s own setCurrentIndex call does
        // not call it again.
        connect(filtreBox_, &QComboBox::activated, this, [this](int k) { setFiltre(k); });
    }
    QStringList sorts;
    for (const Tri &t : std::as_const(tris_))
        sorts.append(t.choix);
    triBox_ = choice(QStringLiteral("&Tri par :"), sorts, topBand(), this);
    connect(triBox_, &QComboBox::activated, this, [this](int k) { setTri(k); });
    topBand()->addStretch(1);
    auto *notice = new QLabel(QStringLiteral("Seuls les joueurs actifs figurent sur ces listes"), this);
    notice->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    topBand()->addWidget(notice);
    setHint(Action::Imprimer, QStringLiteral("Imprimer la liste"));
}

void FollowUpWindow::Affiche()
{
    showModal();
}

QString FollowUpWindow::titre() const
{
    // Example: unpaid list, filter 1, sort by name gives "Liste des impayés femmes par nom".
    return followup::titre(liste_, filtre_) + QLatin1Char(' ') + triCourant().texte;
}

void FollowUpWindow::setFiltre(int index)
{
    // Indices outside the six filters are ignored.
    if (index < 0 || index >= filtres().size())
        return;
    ui::BusyCursor busy;
    filtre_ = index;
    *state_ = filtre(index);
    if (filtreBox_)
        filtreBox_->setCurrentIndex(index);
    data::Table *t = currentTable();
    // The predicate is applied again only on an open table; a closed one picks it up from the
    // description when opened.
    if (t->isActive())
        t->setFilterPredicate(description().tabs.first().filter);
    changed();
}

void FollowUpWindow::setTri(int index)
{
    // Indices outside the sort choices of this list are ignored.
    if (index < 0 || index >= tris_.size())
        return;
    ui::BusyCursor busy;
    tri_ = index;
    triBox_->setCurrentIndex(index);
    data::Table *t = currentTable();
    if (t->isActive())
        t->setIndexName(tris_.at(index).index);
    changed();
}

void FollowUpWindow::changed()
{
    data::Table *t = currentTable();
    // Goes back to the first record after a new filter or order, then shows the new title and
    // count.
    if (t->isActive())
        t->first();
    setWindowTitle(titre());
    recount();
}

void FollowUpWindow::imprimer()
{
    data::Table &t = *currentTable();
    // An empty list shows an error and prints nothing.
    if (t.recordCount() == 0) {
        ui::Messages::error(QStringLiteral("La liste est vide, donc inutile de vouloir l'imprimer ..."),
                            this);
        return;
    }
    ui::attempt(this, [&] {
        // The report walks the cursor, so the current record is saved before printing and restored
        // afterwards.
        const data::Table::Bookmark back = t.bookmark();
        auto report = makeTQtableliste(t, liste_, titre(), triCourant());
        core::report::printReport(*report, data::parametres(), this);
        t.gotoBookmark(back);
    });
}

} // namespace corvane::members::followup
