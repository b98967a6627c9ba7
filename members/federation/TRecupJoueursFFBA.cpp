/*
 * A window that lets the user pick a federation export, tick the licensees to bring in, and import
 * them as members. Choosing a file, through the Parcourir button or a click in the read-only file
 * box, runs RecupereLICENCIE, which reads the file and fills the check list in the order of
 * licencies_; ticked() relies on that shared order to map checked rows back to licensees. The
 * import button stays disabled until a row is ticked. AjouteDanslaTable then plans the import,
 * asks for confirmation, and imports with a progress bar.
 */
#include "members/federation/TRecupJoueursFFBA.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "members/federation/LicenceImport.h"
#include "ui/Attempt.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace corvane::members {

using namespace federation;

namespace {

const QString Explication = QStringLiteral(
    "Pour produire le fichier dans le module club de la fédération (Poona) : menu des exportations, "
    "« Export de listes », choisissez les licenciés du club, le format texte « .csv » et les champs à "
    "exporter, puis enregistrez le fichier dans le dossier « Imports » de Corvane.\n\n"
    "Nota: les champs Nom, Prénom, Sexe, Date de naissance, Adresse, Code postal et Ville doivent "
    "être obligatoirement choisis pour que le joueur soit importé dans Corvane.");

// A line edit that opens the file choice when clicked.
class FileBox : public QLineEdit {
public:
    FileBox(std::function<void()> onClick, QWidget *parent)
        : QLineEdit(parent)
        , onClick_(std::move(onClick))
    {
        setReadOnly(true);
    }

protected:
    // The base handler runs first, then the callback opens the file choice.
    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        onClick_();
    }

private:
    std::function<void()> onClick_;
};

} // namespace

TRecupJoueursFFBA::TRecupJoueursFFBA(data::ModuleData &md, QWidget *parent)
    : BaseWindow(parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Récupération des joueurs à partir d'un fichier Poona"));
    setHelpContext(57);
    setMinimumWidth(700);
    calculatorButton()->hide();
    recuperer_ =
        makeToolButton(QStringLiteral("&Récupérer les joueurs sélectionnés"), ui::icon(ui::Icon::Import),
                       QStringLiteral("Récupérer les joueurs sélectionnés"));
    // Disabled until tickChanged sees at least one ticked row.
    recuperer_->setEnabled(false);
    insertToolButton(recuperer_);
    connect(recuperer_, &QToolButton::clicked, this, [this] { AjouteDanslaTable(); });

    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    auto *explication = new QLabel(Explication, panel);
    explication->setWordWrap(true);
    explication->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(explication, 0, 0, 1, 3);

    auto *fileLabel = new QLabel(QStringLiteral("&Fichier :"), panel);
    // The box and the Parcourir button both lead to choisirFichier.
    fichier_ = new FileBox([this] { choisirFichier(); }, panel);
    fileLabel->setBuddy(fichier_);
    auto *parcourir = new QPushButton(QStringLiteral("&Parcourir..."), panel);
    connect(parcourir, &QPushButton::clicked, this, [this] { choisirFichier(); });
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(fichier_, 1, 1);
    grid->addWidget(parcourir, 1, 2);

    liste_ = new QListWidget(panel);
    liste_->setMinimumHeight(260);
    connect(liste_, &QListWidget::itemChanged, this, [this] { tickChanged(); });
    grid->addWidget(liste_, 2, 0, 3, 2);
    auto *tous = new QPushButton(QStringLiteral("&Tout sélectionner"), panel);
    auto *aucun = new QPushButton(QStringLiteral("Tout &désélectionner"), panel);
    connect(tous, &QPushButton::clicked, this, [this] { toutSelectionner(true); });
    connect(aucun, &QPushButton::clicked, this, [this] { toutSelectionner(false); });
    grid->addWidget(tous, 2, 2);
    grid->addWidget(aucun, 3, 2);
    cochez_ = new QLabel(QStringLiteral("<-- Cochez les joueurs à récupérer dans cette liste"), panel);
    cochez_->setWordWrap(true);
    cochez_->setMaximumWidth(200);
    cochez_->hide();
    grid->addWidget(cochez_, 4, 2, Qt::AlignTop);

    remplacer_ =
        new QCheckBox(QStringLiteral("Re&mplacer les joueurs s'ils existent déjà dans Corvane"), panel);
    grid->addWidget(remplacer_, 5, 0, 1, 3);
    progression_ = new QProgressBar(panel);
    progression_->hide();
    grid->addWidget(progression_, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // Inserted at index 1 of the base window's main layout, with stretch 1 so it takes the spare
    // height.
    mainLayout()->insertWidget(1, panel, 1);
    setTabOrder(fichier_, parcourir);
    setTabOrder(parcourir, liste_);
    setTabOrder(liste_, tous);
    setTabOrder(tous, aucun);
    setTabOrder(aucun, remplacer_);
}

void TRecupJoueursFFBA::Affiche()
{
    showModal();
}

void TRecupJoueursFFBA::choisirFichier()
{
    const QString path =
        ui::Dialogs::openFile(QStringLiteral("Choix du fichier à importer"), data::appFolders().imports(),
                              QStringLiteral("Fichier export du Module Poona (*.CSV *.csv)"), this);
    // A cancelled choice gives an empty path and leaves the current list as it is.
    if (!path.isEmpty())
        RecupereLICENCIE(path);
}

void TRecupJoueursFFBA::RecupereLICENCIE(const QString &path)
{
    showStatus(QStringLiteral("Lecture du fichier en provenance de Poona en cours ..."));
    LicenceFile file;
    {
        // The busy cursor is scoped to the read alone, so it is back to normal before any error
        // message shows.
        ui::BusyCursor busy;
        file = readLicenceFile(path);
    }
    // On a failed read, the previous list and path are kept.
    if (!file.ok()) {
        statusLine()->clearMessage();
        ui::Messages::error(file.error, this);
        return;
    }
    fichier_->setText(path);
    licencies_ = file.licencies;
    // Signals are blocked while rows are added, or setCheckState on each new item would emit
    // itemChanged and call tickChanged once per licensee.
    const QSignalBlocker block(liste_);
    liste_->clear();
    for (const Licencie &l : std::as_const(licencies_)) {
        auto *item = new QListWidgetItem(l.listText(), liste_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cochez_->setVisible(liste_->count() > 0);
    // A new list starts with nothing ticked, so the import button is disabled again.
    recuperer_->setEnabled(false);
    showStatus(QStringLiteral("Lecture du fichier en provenance du Module Club terminé."));
}

void TRecupJoueursFFBA::toutSelectionner(bool on)
{
    {
        const QSignalBlocker block(liste_);
        for (int k = 0; k < liste_->count(); ++k)
            liste_->item(k)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Called once after the blocked loop, instead of once per row.
    tickChanged();
}

void TRecupJoueursFFBA::tickChanged()
{
    recuperer_->setEnabled(!ticked().isEmpty());
}

QList<Licencie> TRecupJoueursFFBA::ticked() const
{
    QList<Licencie> list;
    // Row k of the list is licencies_[k], since both are filled in the same loop; the bound on
    // both sizes keeps k inside each.
    for (int k = 0; k < liste_->count() && k < licencies_.size(); ++k) {
        if (liste_->item(k)->checkState() == Qt::Checked)
            list.append(licencies_.at(k));
    }
    return list;
}

void TRecupJoueursFFBA::AjouteDanslaTable()
{
    const QList<Licencie> list = ticked();
    if (list.isEmpty())
        return;
    const bool replace = remplacer_->isChecked();
    ImportCounts plan;
    // The plan is computed before anything is written; when attempt reports a failure, nothing
    // further happens.
    if (!ui::attempt(this, [&] { plan = planImport(md_, list, replace); }))
        return;
    if (!ui::Messages::confirm(planQuestion(plan), this))
        return;
    showStatus(QStringLiteral("Ajout des joueurs sélectionnés dans Corvane en cours ..."));
    progression_->setRange(0, int(list.size()));
    progression_->setValue(0);
    progression_->show();
    ImportResult result;
    const bool done = ui::attempt(this, [&] {
        ui::BusyCursor busy;
        result = importLicencies(
            md_, list, replace, data::parametres(), QDate::currentDate(), [&](int index, const Licencie &l) {
                progression_->setValue(index);
                statusLine()->showMessage(
                    QStringLiteral("Récupération des données de %1 %2").arg(l.nom, l.prenom));
                // Events are processed every 20 licensees so that the bar and status line repaint,
                // with user input excluded so that no click reaches the window mid-import.
                if (index % 20 == 0)
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
    });
    // The bar is hidden whether or not the import succeeded.
    progression_->hide();
    if (!done) {
        statusLine()->clearMessage();
        return;
    }
    showStatus(recupereText(result.recuperes()));
    ui::Messages::information(resultText(result), this);
}

} // namespace corvane::members
