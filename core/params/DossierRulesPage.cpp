/*
 * Shows the dossier rules as an eight-column grid, one row per category. The name is a read-only
 * item and the ticks are checkable items; the validity is a spin box and the questionnaire a combo
 * box, both set as cell widgets. setRules rebuilds every row with filling_ raised, so the
 * itemChanged, valueChanged and currentIndexChanged handlers stay silent while the rows are
 * filled. After that, any user change emits changed(). rules() reads the rows back in grid order
 * and converts each combo index into a data::Questionnaire.
 */
#include "core/params/DossierRulesPage.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane::core {

DossierRulesPage::DossierRulesPage(QWidget *parent)
    : QWidget(parent)
    , grid_(new QTableWidget(0, Count, this))
{
    setObjectName(QStringLiteral("ReglesDossier"));
    grid_->setObjectName(QStringLiteral("GrilleReglesDossier"));
    // Two-line titles keep the eight columns within the window.
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Catégorie"), QStringLiteral("Certificat\nmédical"),
         QStringLiteral("Validité\n(saisons)"), QStringLiteral("Questionnaire\nde santé"),
         QStringLiteral("Autorisation\nparentale"), QStringLiteral("Cotisation\nréglée"),
         QStringLiteral("N° de\nlicence"), QStringLiteral("Photo")});
    grid_->verticalHeader()->hide();
    // Columns size to their contents, which is why the headers are split over two lines.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit triggers: text cells cannot be typed into, so itemChanged comes only from a tick
    // changing its check state.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Checking filling_ keeps setRules from reporting its own writes as user changes.
    connect(grid_, &QTableWidget::itemChanged, this, [this] {
        if (!filling_)
            emit changed();
    });
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(grid_);
}

void DossierRulesPage::tick(int row, int column, bool on)
{
    auto *item = new QTableWidgetItem;
    // No ItemIsEditable flag, so only the check state of a tick can change.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    // setItem replaces whatever item the cell held before.
    grid_->setItem(row, column, item);
}

bool DossierRulesPage::ticked(int row, int column) const
{
    const QTableWidgetItem *item = grid_->item(row, column);
    // A cell with no item reads as unticked.
    return item && item->checkState() == Qt::Checked;
}

void DossierRulesPage::setRules(const QList<data::RegleDossier> &regles)
{
    filling_ = true;
    // The row count follows the list exactly: surplus rows are dropped, and every remaining cell
    // is filled again below.
    grid_->setRowCount(int(regles.size()));
    for (int row = 0; row < regles.size(); ++row) {
        const data::RegleDossier &r = regles.at(row);
        auto *nom = new QTableWidgetItem(r.categorie);
        nom->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(row, Categorie, nom);
        tick(row, Certificat, r.certificat);
        auto *validite = new QSpinBox(grid_);
        // A stored value outside 1 to ValiditeMaximum is clamped by the spin box, and rules() then
        // returns the clamped value.
        validite->setRange(1, data::ValiditeMaximum);
        validite->setValue(r.validite);
        // Connected after setValue, so the initial value never emits changed().
        connect(validite, &QSpinBox::valueChanged, this, [this] {
            if (!filling_)
                emit changed();
        });
        grid_->setCellWidget(row, Validite, validite);
        auto *questionnaire = new QComboBox(grid_);
        questionnaire->addItems(data::choixQuestionnaire());
        // The combo index equals the Questionnaire value, so the order of choixQuestionnaire()
        // must follow the enum's order. rules() relies on the same mapping.
        questionnaire->setCurrentIndex(int(r.questionnaire));
        connect(questionnaire, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                emit changed();
        });
        grid_->setCellWidget(row, Questionnaire, questionnaire);
        tick(row, Autorisation, r.autorisation);
        tick(row, Cotisation, r.cotisation);
        tick(row, Licence, r.licence);
        tick(row, Photo, r.photo);
    }
    // Cleared only once every row is built, so no cell filled above signals a change.
    filling_ = false;
}

QList<data::RegleDossier> DossierRulesPage::rules() const
{
    QList<data::RegleDossier> out;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        // Expects every row to have been built by setRules, with the name item and both cell
        // widgets present.
        out.append({.categorie = grid_->item(row, Categorie)->text(),
                    .certificat = ticked(row, Certificat),
                    .validite = static_cast<QSpinBox *>(grid_->cellWidget(row, Validite))->value(),
                    .questionnaire = data::Questionnaire(
                        static_cast<QComboBox *>(grid_->cellWidget(row, Questionnaire))->currentIndex()),
                    .autorisation = ticked(row, Autorisation),
                    .cotisation = ticked(row, Cotisation),
                    .licence = ticked(row, Licence),
                    .photo = ticked(row, Photo)});
    }
    return out;
}

} // namespace corvane::core
