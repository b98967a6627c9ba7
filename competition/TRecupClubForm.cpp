/*
 * Copies chosen clubs of one district from the federation's list into the club directory. Choosing
 * a district or the sort order runs charger, which fetches the records into clubs_. remplir then
 * shows them as unchecked items, where item i stands for clubs_[i], and AjouterClick imports the
 * items that are ticked. The district and the sort are saved to QSettings by quit, or by the
 * destructor if quit never ran, with saved_ preventing a second save. Loading a federation file
 * rebuilds the district list and reloads the clubs.
 */
#include "competition/TRecupClubForm.h"

#include "competition/ClubImport.h"
#include "competition/Names.h"
#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/Query.h"
#include "ui/Attempt.h"
#include "ui/ChoiceComboBox.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace corvane::competition {

namespace {

const QString KeyDistrict = QStringLiteral("RecupClub");
const QString KeyTri = QStringLiteral("RecupClubTri");
// Caps the number of items shown. Items are added from index 0, so item i still matches clubs_[i]
// when the list is cut.
constexpr int MaxLignes = 40001;

} // namespace

TRecupClubForm::TRecupClubForm(data::ModuleData &md, QWidget *parent)
    : BaseWindow(parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Récupération de clubs"));
    setHelpContext(222);
    setStatusDuration(0);
    calculatorButton()->hide();

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(10, 8, 10, 4);
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Choisissez le &district"), body);
    top->addWidget(label);
    district_ = new ui::ChoiceComboBox(body);
    district_->setObjectName(QStringLiteral("District"));
    district_->addItems(importDistricts(md.session()));
    district_->setMinimumWidth(220);
    label->setBuddy(district_);
    top->addWidget(district_);
    top->addSpacing(16);
    tri_ = new QCheckBox(QStringLiteral("&Trier par nom"), body);
    top->addWidget(tri_);
    top->addStretch(1);
    layout->addLayout(top);

    empty_ = new QLabel(EmptyFederationListText, body);
    empty_->setObjectName(QStringLiteral("ListeVide"));
    empty_->setWordWrap(true);
    layout->addWidget(empty_);
    liste_ = new QListWidget(body);
    liste_->setUniformItemSizes(true);
    layout->addWidget(liste_, 1);

    auto *buttons = new QHBoxLayout;
    tout_ = new QPushButton(QStringLiteral("Tout &sélectionner"), body);
    rien_ = new QPushButton(QStringLiteral("Tout dés&électionner"), body);
    auto *load = new QPushButton(QStringLiteral("&Charger la liste..."), body);
    load->setObjectName(QStringLiteral("ChargerListe"));
    load->setToolTip(
        QStringLiteral("Charger la liste complète des clubs de la fédération depuis un fichier texte"));
    ajouter_ = new QPushButton(QStringLiteral("&Ajouter dans le logiciel"), body);
    buttons->addWidget(tout_);
    buttons->addWidget(rien_);
    buttons->addWidget(load);
    buttons->addStretch(1);
    buttons->addWidget(ajouter_);
    layout->addLayout(buttons);
    mainLayout()->insertWidget(1, body, 1);

    const QString saved = QSettings().value(KeyDistrict).toString();
    // A saved district is restored only if it is still offered; otherwise the combo shows
    // NoDistrict.
    district_->setShownText(district_->findText(saved) >= 0 ? saved : NoDistrict);
    // The sort choice is stored as "OUI" when set and as an empty string when not.
    tri_->setChecked(QSettings().value(KeyTri).toString() == QLatin1String("OUI"));
    // The first load happens before the signals are connected.
    charger();

    connect(district_, &QComboBox::activated, this,
            [this](int index) { choisirDistrict(district_->itemText(index)); });
    connect(tri_, &QCheckBox::clicked, this, &TRecupClubForm::trierParNom);
    connect(tout_, &QPushButton::clicked, this, [this] { selectionnerTout(true); });
    connect(rien_, &QPushButton::clicked, this, [this] { selectionnerTout(false); });
    connect(ajouter_, &QPushButton::clicked, this, &TRecupClubForm::AjouterClick);
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path = ui::Dialogs::openFile(QStringLiteral("Liste des clubs de la fédération"),
                                                   data::appFolders().imports(),
                                                   QStringLiteral("Fichiers texte (*.txt *.csv)"), this);
        if (!path.isEmpty())
            chargerListe(path);
    });
    connect(liste_, &QListWidget::itemChanged, this, [this] { updateAjouter(); });
    resize(600, 600);
}

TRecupClubForm::~TRecupClubForm()
{
    // Saves the choices on any close that skipped quit.
    if (!saved_)
        remember();
}

int TRecupClubForm::Affiche()
{
    return showModal();
}

void TRecupClubForm::remember()
{
    QSettings().setValue(KeyDistrict, district_->currentText());
    QSettings().setValue(KeyTri, tri_->isChecked() ? QStringLiteral("OUI") : QString());
}

void TRecupClubForm::charger()
{
    const QString district = district_->currentText();
    statusLine()->showMessage(QStringLiteral("Recherche des clubs du district ") + district +
                              QStringLiteral(" en cours..."));
    ui::attempt(this, [&] {
        ui::BusyCursor busy;
        // NoDistrict gives an empty list without a query. If the query throws, the assignment
        // never happens, so clubs_ keeps its previous records.
        clubs_ = district == NoDistrict ? std::vector<data::Record>{}
                                        : federationClubs(md_.session(), district, tri_->isChecked());
    });
    statusLine()->clearMessage();
    // The note explaining that the federation's list is empty is shown only while ClubsTotaleTable
    // has no record.
    empty_->setVisible(!data::Query(md_.session(), ClubsTotaleTable).exists());
    remplir();
}

void TRecupClubForm::remplir()
{
    // Signals are blocked so that adding items does not call updateAjouter once per item; it is
    // called once at the end instead.
    const QSignalBlocker block(liste_);
    liste_->clear();
    const bool byName = tri_->isChecked();
    for (std::size_t k = 0; k < clubs_.size() && k < std::size_t(MaxLignes); ++k) {
        auto *item = new QListWidgetItem(importLine(clubs_.at(k), byName));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Every reload starts with all items unticked, so ticks are lost when the district or the
        // sort changes.
        item->setCheckState(Qt::Unchecked);
        liste_->addItem(item);
    }
    updateAjouter();
}

void TRecupClubForm::updateAjouter()
{
    bool any = false;
    // "Ajouter" is visible only while at least one item is ticked. The loop stops at the first
    // tick it finds.
    for (int i = 0; i < liste_->count() && !any; ++i)
        any = liste_->item(i)->checkState() == Qt::Checked;
    ajouter_->setVisible(any);
}

void TRecupClubForm::choisirDistrict(const QString &district)
{
    district_->setShownText(district);
    charger();
}

void TRecupClubForm::trierParNom(bool parNom)
{
    tri_->setChecked(parNom);
    // Unlike the district, the sort is saved as soon as it is chosen.
    QSettings().setValue(KeyTri, parNom ? QStringLiteral("OUI") : QString());
    charger();
}

void TRecupClubForm::selectionnerTout(bool tick)
{
    {
        // The check states change without signals, so the list is repainted here and updateAjouter
        // runs only once.
        const QSignalBlocker block(liste_);
        for (int i = 0; i < liste_->count(); ++i)
            liste_->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    }
    liste_->viewport()->update();
    updateAjouter();
}

void TRecupClubForm::AjouterClick()
{
    std::vector<data::Record> chosen;
    // Relies on item i matching clubs_[i], as built by remplir.
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->checkState() == Qt::Checked)
            chosen.push_back(clubs_.at(std::size_t(i)));
    if (chosen.empty())
        return;
    ImportCount count;
    // On a failure nothing was added: the import runs as one transaction.
    if (ui::attempt(this, [&] {
            ui::BusyCursor busy;
            count = importClubs(md_.session(), chosen);
        }))
        showStatus(importDoneText(count));
}

void TRecupClubForm::chargerListe(const QString &path)
{
    ListLoad load;
    if (!ui::attempt(this, [&] {
            ui::BusyCursor busy;
            load = loadFederationList(md_.session(), path);
        }))
        return;
    // A load that returns an error message shows it and leaves the combo and the list as they
    // were.
    if (!load.error.isEmpty()) {
        ui::Messages::error(load.error, this);
        return;
    }
    // The districts are read again because the file may add some. The district already shown is
    // kept if it still exists; otherwise NoDistrict is used.
    const QString shown = district_->currentText();
    district_->clear();
    district_->addItems(importDistricts(md_.session()));
    district_->setShownText(district_->findText(shown) >= 0 ? shown : NoDistrict);
    charger();
    ui::Messages::information(
        QStringLiteral("%1 clubs ont été chargés dans la liste complète.").arg(load.clubs), this);
}

void TRecupClubForm::quit()
{
    // Saves the choices and marks them saved, so the destructor does not save again.
    remember();
    saved_ = true;
    BaseWindow::quit();
}

} // namespace corvane::competition
