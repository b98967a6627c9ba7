/*
 * A window of link-styled buttons, one for each reference list in entrees(), each opening the list
 * editor on that component's table. The buttons are laid out three per row in list order and named
 * after their component, which is how bouton finds them. ouvre loads the table into a
 * TFicheModifListe under a busy cursor, then runs the editor modally.
 */
#include "members/TSaisieDivers.h"

#include "data/ModuleData.h"
#include "data/Table.h"
#include "members/TFicheModifListe.h"
#include "ui/Attempt.h"
#include "ui/Modal.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::members {

namespace {

// Large flat buttons read as links: blue caption, underlined under the mouse.
const char *const kStyleBoutons = R"(
QPushButton[lien="true"] {
    text-align: left;
    padding: 10px 16px;
    border: 1px solid #d4dbe6;
    border-radius: 6px;
    background: #f7f9fc;
    color: #1a56a8;
    font-size: 11pt;
}
QPushButton[lien="true"]:hover {
    background: #e8f0fb;
    border-color: #8fb0df;
    text-decoration: underline;
}
QPushButton[lien="true"]:pressed { background: #d6e4f7; }
QPushButton[lien="true"]:focus { border-color: #1a56a8; }
)";

constexpr int kColonnes = 3;

} // namespace

// Pairs of caption and component name; the second is the name ouvre passes to md_.table.
const QList<TSaisieDivers::Entree> &TSaisieDivers::entrees()
{
    static const QList<Entree> liste = {
        {QStringLiteral("Divisions"), QStringLiteral("Divisions")},
        {QStringLiteral("Banques"), QStringLiteral("NomBanque")},
        {QStringLiteral("Surclassements"), QStringLiteral("Surclassements")},
        {QStringLiteral("Signes distinctifs"), QStringLiteral("Distinctions")},
        {QStringLiteral("Classements"), QStringLiteral("ClassementsNom")},
        {QStringLiteral("Titres membres"), QStringLiteral("Titres")},
        {QStringLiteral("Nationalités"), QStringLiteral("Nationalites")},
        {QStringLiteral("Grades d'arbitre"), QStringLiteral("Grades")},
        {QStringLiteral("Ligues"), QStringLiteral("Ligues")},
        {QStringLiteral("Comités"), QStringLiteral("Districts")},
        {QStringLiteral("Catégories de matériels"), QStringLiteral("MatCategories")},
        {QStringLiteral("Types de matériels"), QStringLiteral("MatTypes")},
        {QStringLiteral("Couleurs"), QStringLiteral("MatCouleurs")},
        {QStringLiteral("Marques"), QStringLiteral("MatMarques")},
        {QStringLiteral("Tailles"), QStringLiteral("MatTailles")},
    };
    return liste;
}

TSaisieDivers::TSaisieDivers(data::ModuleData &md, QWidget *parent)
    : BaseWindow(parent)
    , md_(md)
{
    setObjectName(QStringLiteral("SaisieDivers"));
    setWindowTitle(QStringLiteral("Saisie d'éléments divers"));
    setHelpContext(HelpContext);

    auto *panneau = new QWidget(this);
    panneau->setObjectName(QStringLiteral("Panneau"));
    panneau->setStyleSheet(QString::fromUtf8(kStyleBoutons));
    auto *grille = new QGridLayout(panneau);
    grille->setContentsMargins(18, 18, 18, 18);
    grille->setHorizontalSpacing(12);
    grille->setVerticalSpacing(10);

    // Read along the rows, in the order of the list.
    const QList<Entree> &liste = entrees();
    for (int k = 0; k < liste.size(); ++k) {
        const Entree &e = liste[k];
        auto *b = new QPushButton(e.libelle, panneau);
        b->setObjectName(e.composant);
        // The property matches the style sheet's lien selector, so only these buttons take the
        // link look.
        b->setProperty("lien", true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(200, 44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setToolTip(QStringLiteral("Modifier la liste : %1").arg(e.libelle));
        // The component is captured by value, so each button keeps its own name after the loop
        // ends.
        connect(b, &QPushButton::clicked, this, [this, c = e.composant] { ouvre(c); });
        // Row-major placement: index 4 lands in row 1, column 1, and the 15 entries fill rows 0 to
        // 4.
        grille->addWidget(b, k / kColonnes, k % kColonnes);
    }
    // The stretch goes to the first empty row, row 5 for 15 entries, so extra height gathers below
    // the buttons instead of spreading them.
    grille->setRowStretch(int((liste.size() + kColonnes - 1) / kColonnes), 1);

    // Between the tool bar and the status line.
    mainLayout()->insertWidget(1, panneau, 1);
}

void TSaisieDivers::Affiche()
{
    showModal();
}

QPushButton *TSaisieDivers::bouton(const QString &composant) const
{
    // Null when no button carries that component name.
    return findChild<QPushButton *>(composant);
}

void TSaisieDivers::ouvre(const QString &composant)
{
    // The hourglass covers the loading of the list, not the time the officer
    // spends typing in the editor.
    TFicheModifListe editeur(this);
    {
        ui::BusyCursor busy;
        editeur.charge(*md_.table(composant));
    }
    // The busy cursor is gone by now, and the editor's result is not used: whatever Fermer saved
    // stays saved.
    ui::runModal(editeur);
}

} // namespace corvane::members
