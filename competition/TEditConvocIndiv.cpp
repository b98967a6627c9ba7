/*
 * Edits the line-up of the current convocation. A LineUp object holds the members, their places on
 * the positions and their presence, and this window turns user gestures into calls on it, then
 * redraws everything from it in refresh. Drags, the Placer and Retirer buttons, the spin box and
 * the grid's signals all lead to ChampsDragDrop or GrilleDragDrop. The two widening check boxes
 * refill the LineUp with Team, Category or CategoryAndBelow, and filling_ mutes their handlers
 * while prepare resets them. Printing, the Excel export and quitting each call store first and
 * stop if it fails.
 */
#include "competition/TEditConvocIndiv.h"

#include "competition/LineUpWidgets.h"
#include "competition/LineUpWorkbook.h"
#include "competition/Names.h"
#include "competition/Reports.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "outputs/report/PrintSink.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"
#include "outputs/report/TFichePreview.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace corvane::competition {

namespace {

const int helpPage = 372;

// Returns a word-wrapped label owned by parent. It is used for the explanatory texts and for
// txtListe_.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Pages of several reports as one document: one preview, or one print job
// a copy.
void printAll(std::vector<std::unique_ptr<core::report::Report>> &reports, QWidget *parent)
{
    // An empty list prints nothing. A single report goes through printReport unchanged; only two
    // or more reports are merged below.
    if (reports.empty())
        return;
    const data::Parametres &p = data::parametres();
    if (reports.size() == 1) {
        core::report::printReport(*reports.front(), p, parent);
        return;
    }
    core::report::Document doc;
    for (auto &r : reports) {
        // Shared labels are set on each report before its layout, because layout is called
        // directly here rather than through printReport.
        core::report::setSharedLabels(*r, p);
        core::report::Document one = r->layout();
        // The first report's title and page setup become those of the whole document, and later
        // reports only add pages. For example, three one-page reports give one three-page document
        // titled like the first.
        if (doc.pages.empty()) {
            doc.title = one.title;
            doc.setup = one.setup;
        }
        for (auto &page : one.pages)
            doc.pages.push_back(std::move(page));
    }
    // With preview on, the merged document is shown once with p.nombre as its copy count.
    // Otherwise it is printed p.nombre times, stopping at the first print that fails.
    if (p.previsualisation) {
        core::report::TFichePreview::instance().showDocument(std::move(doc), p.nombre);
        return;
    }
    for (int i = 0; i < p.nombre; ++i)
        if (!core::report::printSink().print(doc, parent))
            break;
}

} // namespace

// convocs_ is the module's Convocs table, and the LineUp is built on that same table and the
// module's session, so its placements are made on the cursor this window prints from.
TEditConvocIndiv::TEditConvocIndiv(data::ModuleData &md, QWidget *parent)
    : BaseWindow(parent)
    , md_(md)
    , convocs_(md.table(Convocs))
    , lineUp_(std::make_unique<LineUp>(md.session(), *md.table(Convocs)))
{
    setWindowTitle(QStringLiteral("Convocations nominatives"));
    setHelpContext(helpPage);
    setStatusDuration(1000);

    auto *print = makeToolButton(QStringLiteral("&Imprimer"), ui::icon(ui::Icon::Print),
                                 QStringLiteral("Imprimer le type d'impression choisi"));
    print->setObjectName(QStringLiteral("Imprimer"));
    insertToolButton(print, quitButton());
    connect(print, &QToolButton::clicked, this, &TEditConvocIndiv::ImprimerClick);
    auto *excel = makeToolButton(QStringLiteral("&Excel"), ui::icon(ui::Icon::Export),
                                 QStringLiteral("Exporter la composition vers Excel"));
    excel->setObjectName(QStringLiteral("BtnExcel"));
    insertToolButton(excel, quitButton());
    connect(excel, &QToolButton::clicked, this, &TEditConvocIndiv::BtnExcelClick);

    auto *body = new QWidget(this);
    auto *columns = new QHBoxLayout(body);

    // Left: the members.
    auto *left = new QVBoxLayout;
    txtListe_ = note({}, body);
    txtListe_->setObjectName(QStringLiteral("TXTliste"));
    QFont bold = txtListe_->font();
    bold.setBold(true);
    txtListe_->setFont(bold);
    left->addWidget(txtListe_);
    left->addWidget(
        note(QStringLiteral("(Les joueurs suspendus de l'équipe n'apparaissent dans cette liste)"), body));
    grid_ = new LineUpGrid(body);
    // The grid starts a drag only for rows that LineUp::canPlace accepts.
    grid_->canDrag = [this](int row) { return lineUp_->canPlace(row); };
    left->addWidget(grid_, 1);
    elargirCategorie_ = new QCheckBox(QStringLiteral("Elargir à toute la &catégorie"), body);
    elargirCategorie_->setObjectName(QStringLiteral("CheckElargirCategorie"));
    elargirDessous_ = new QCheckBox(QStringLiteral("Elargir à la catégorie en &dessous"), body);
    elargirDessous_->setObjectName(QStringLiteral("CheckElargirDessous"));
    left->addWidget(elargirCategorie_);
    left->addWidget(elargirDessous_);
    columns->addLayout(left, 1);

    // Right: the positions, the keyboard's way to them and the printing choice.
    auto *right = new QVBoxLayout;
    right->addWidget(
        note(QStringLiteral("Cliquez sur un joueur avec le bouton gauche de la souris puis "
                            "relâchez-le sur une des positions 1 à 14 pour le placer "
                            "(glisser-déplacer), faites l'opération inverse pour le remettre sur la "
                            "grille"),
             body));
    right->addWidget(
        note(QStringLiteral("Au clavier : choisissez le joueur dans la grille, la position, puis "
                            "Entrée (ou « Placer ») ; Suppr dans une position la vide."),
             body));
    auto *positions = new QGridLayout;
    // Positions 1 to 5 fill column 0, 6 to 10 column 1, and 11 onwards column 2. Each number label
    // goes in grid column column*2 with its box beside it. For example, k = 7 gives column 1 and
    // row 1, so the label is at (1, 2) and the box at (1, 3).
    for (int k = 1; k <= LineUp::Positions; ++k) {
        auto *box = new PositionBox(k, body);
        boxes_.append(box);
        const int column = k <= 5 ? 0 : (k <= 10 ? 1 : 2);
        const int row = k <= 5 ? k - 1 : (k <= 10 ? k - 6 : k - 11);
        auto *number = new QLabel(QString::number(k), body);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        positions->addWidget(number, row, column * 2);
        positions->addWidget(box, row, column * 2 + 1);
        // A drop from the grid carries its row, placeHere uses the grid's current row, and
        // emptyRequested clears the position k.
        connect(box, &PositionBox::memberDropped, this, [this](int row, int k) { ChampsDragDrop(row, k); });
        connect(box, &PositionBox::placeHere, this,
                [this](int k) { ChampsDragDrop(grid_->currentRow(), k); });
        connect(box, &PositionBox::emptyRequested, this, [this](int k) { GrilleDragDrop(k); });
    }
    right->addLayout(positions);
    auto *keys = new QHBoxLayout;
    auto *choiceLabel = new QLabel(QStringLiteral("&Position"), body);
    choice_ = new QSpinBox(body);
    choice_->setObjectName(QStringLiteral("Position"));
    choice_->setRange(1, LineUp::Positions);
    choiceLabel->setBuddy(choice_);
    auto *place = new QPushButton(QStringLiteral("P&lacer"), body);
    place->setObjectName(QStringLiteral("Placer"));
    auto *empty = new QPushButton(QStringLiteral("&Retirer"), body);
    empty->setObjectName(QStringLiteral("Retirer"));
    keys->addWidget(choiceLabel);
    keys->addWidget(choice_);
    keys->addWidget(place);
    keys->addWidget(empty);
    keys->addStretch(1);
    right->addLayout(keys);
    // These are the keyboard routes. Placer, like the grid's placeRequested, places a row on the
    // spin box's position, and Retirer clears that position. positionDropped means a position was
    // dragged back onto the grid.
    connect(place, &QPushButton::clicked, this,
            [this] { ChampsDragDrop(grid_->currentRow(), choice_->value()); });
    connect(empty, &QPushButton::clicked, this, [this] { GrilleDragDrop(choice_->value()); });
    connect(grid_, &LineUpGrid::placeRequested, this,
            [this](int row) { ChampsDragDrop(row, choice_->value()); });
    connect(grid_, &LineUpGrid::positionDropped, this, [this](int k) { GrilleDragDrop(k); });
    connect(grid_, &LineUpGrid::presenceToggled, this, &TEditConvocIndiv::GrilleDblClick);

    right->addWidget(
        note(QStringLiteral("(facultatif) Double-cliquez dans la grille sur le joueur pour indiquer sa "
                            "présence lors du dernier entrainement, seule la présence des joueurs "
                            "convoqués est enregistrée dans le logiciel."),
             body));
    auto *kinds = new QGroupBox(QStringLiteral("  Type d'impression  "), body);
    kinds->setObjectName(QStringLiteral("Selecteur"));
    auto *kindsLayout = new QVBoxLayout(kinds);
    selecteur_ = new QButtonGroup(this);
    const QString texts[] = {QStringLiteral("convocation &nominative par joueur"),
                             QStringLiteral("convocation avec la liste des &joueurs"),
                             QStringLiteral("pré-&feuille de match")};
    // Button ids 0 to 2 follow the order of the texts and match Seul, Liste and Compo, which
    // ImprimerClick switches on.
    for (int k = 0; k < 3; ++k) {
        auto *b = new QRadioButton(texts[k], kinds);
        selecteur_->addButton(b, k);
        kindsLayout->addWidget(b);
    }
    selecteur_->button(Seul)->setChecked(true);
    right->addWidget(kinds);
    right->addStretch(1);
    columns->addLayout(right, 1);
    mainLayout()->insertWidget(1, body, 1);

    connect(elargirCategorie_, &QCheckBox::clicked, this, &TEditConvocIndiv::CheckElargirCategorieClick);
    connect(elargirDessous_, &QCheckBox::clicked, this, &TEditConvocIndiv::CheckElargirDessousClick);
    // The tab order goes from the grid to the position spin box, following the keyboard path
    // described in the note.
    setTabOrder(grid_, choice_);
    resize(980, 640);
}

TEditConvocIndiv::~TEditConvocIndiv() = default;

void TEditConvocIndiv::prepare(const QString &team, const QString &category)
{
    // filling_ makes both check-box handlers return at once while the window is being reset.
    filling_ = true;
    elargirCategorie_->setChecked(false);
    elargirDessous_->setChecked(false);
    lineUp_->open(team, category);
    // "Dessous" can only be ticked when the LineUp found a category below the one just opened.
    elargirDessous_->setEnabled(!lineUp_->categoryBelow().isEmpty());
    selecteur_->button(Seul)->setChecked(true);
    filling_ = false;
    refresh();
    grid_->setFocus();
    // The first row is selected so that Placer and Enter have a member to work on straight away.
    if (grid_->rowCount() > 0)
        grid_->selectRow(0);
}

int TEditConvocIndiv::Affiche(const QString &team, const QString &category)
{
    prepare(team, category);
    return showModal();
}

void TEditConvocIndiv::setImpression(Impression kind)
{
    selecteur_->button(kind)->setChecked(true);
}

void TEditConvocIndiv::refresh()
{
    // Every call rebuilds all grid items and position texts from the LineUp. The previously
    // current row is selected again only if it still exists after the row count changes.
    txtListe_->setText(lineUp_->listText());
    const auto &rows = lineUp_->rows();
    const int current = grid_->currentRow();
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const LineUp::Row &row = rows.at(std::size_t(r));
        // Four columns are shown: convoked as a red X, present as a green X, the name
        // (left-aligned) and the licence. The first three are bold.
        const QString texts[] = {row.convoked ? QStringLiteral("X") : QString(),
                                 row.present ? QStringLiteral("X") : QString(), row.name, row.licence};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            QFont f = grid_->font();
            f.setBold(c < 3);
            item->setFont(f);
            item->setTextAlignment(c == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (c == 0)
                item->setForeground(Qt::red);
            else if (c == 1)
                item->setForeground(QColor(0, 128, 0));
            grid_->setItem(r, c, item);
        }
    }
    if (current >= 0 && current < grid_->rowCount())
        grid_->selectRow(current);
    for (int k = 1; k <= LineUp::Positions; ++k)
        boxes_.at(k - 1)->setText(lineUp_->positionName(k));
}

void TEditConvocIndiv::CheckElargirCategorieClick()
{
    if (filling_)
        return;
    // Unticking the category also unticks "Dessous", since the wider filling includes the
    // category. The list then falls back to the team alone. A failure is reported by attempt, and
    // refresh runs in every case.
    ui::attempt(this, [&] {
        if (elargirCategorie_->isChecked()) {
            lineUp_->fill(LineUp::Filling::Category);
        } else {
            elargirDessous_->setChecked(false);
            lineUp_->fill(LineUp::Filling::Team);
        }
    });
    refresh();
}

void TEditConvocIndiv::CheckElargirDessousClick()
{
    if (filling_)
        return;
    ui::attempt(this, [&] {
        // Ticking "Dessous" ticks the category too. Unticking it keeps Category or Team according
        // to the other box.
        if (elargirDessous_->isChecked()) {
            elargirCategorie_->setChecked(true);
            lineUp_->fill(LineUp::Filling::CategoryAndBelow);
        } else {
            lineUp_->fill(elargirCategorie_->isChecked() ? LineUp::Filling::Category : LineUp::Filling::Team);
        }
    });
    refresh();
}

bool TEditConvocIndiv::ChampsDragDrop(int row, int k)
{
    // The status message appears only for a valid row. An out-of-range row, such as -1 when
    // nothing is current, is refused silently.
    if (!lineUp_->canPlace(row)) {
        if (row >= 0 && row < int(lineUp_->rows().size()))
            showStatus(QStringLiteral("Ce joueur est déjà convoqué"));
        return false;
    }
    bool placed = false;
    // If place returns false or throws, an edit left open on the convocation table is cancelled,
    // so the cursor does not stay in edit mode.
    ui::attempt(this, [&] { placed = lineUp_->place(row, k); });
    if (!placed && convocs_->isEditing())
        convocs_->cancel();
    refresh();
    return placed;
}

bool TEditConvocIndiv::GrilleDragDrop(int k)
{
    bool removed = false;
    // Works the same way as placing: a failed or refused removal cancels any pending edit on
    // convocs_ before the redraw.
    ui::attempt(this, [&] { removed = lineUp_->remove(k); });
    if (!removed && convocs_->isEditing())
        convocs_->cancel();
    refresh();
    return removed;
}

void TEditConvocIndiv::GrilleDblClick(int row)
{
    // A presence toggle is not wrapped in attempt and is not followed by a cancel.
    lineUp_->togglePresence(row);
    refresh();
}

void TEditConvocIndiv::ImprimerClick()
{
    // The line-up is stored before any printing, and nothing is printed if storing fails.
    if (!ui::attempt(this, [&] { lineUp_->store(); }))
        return;
    // The reports read the current record or every record of the cursor and may move it, so the
    // position is saved here and restored after any kind of print.
    const data::Table::Bookmark back = convocs_->bookmark();
    // The default branch covers Seul and also an id of -1, which means no button is checked.
    switch (selecteur_->checkedId()) {
    case Liste:
        ImprimerListe();
        break;
    case Compo:
        ImprimerCompo();
        break;
    default:
        ImprimerSeul();
        break;
    }
    convocs_->gotoBookmark(back);
}

void TEditConvocIndiv::ImprimerSeul()
{
    const QStringList names = lineUp_->convokedNames();
    if (names.isEmpty()) {
        ui::Messages::information(
            QStringLiteral("Aucun joueur n'est convoqué : placez d'abord les joueurs sur "
                           "les positions."),
            this);
        return;
    }
    std::vector<std::unique_ptr<core::report::Report>> pages;
    // Names are paired one page at a time, upper half and lower half. For example, five names give
    // three pages, and the last lower half is addressed to three blanks. All the pages go out as
    // one document.
    for (const auto &[upper, lower] : convocationPairs(names))
        pages.push_back(makeTQEdconvoc2(*convocs_, upper, lower));
    printAll(pages, this);
}

void TEditConvocIndiv::ImprimerListe()
{
    // Unlike Seul, this prints even when no member is convoked.
    auto report = makeTQEdconvoc3(*convocs_, lineUp_->convokedNames());
    core::report::printReport(*report, data::parametres(), this);
}

void TEditConvocIndiv::ImprimerCompo()
{
    auto report = makeTQEdconvoc4(*convocs_, *lineUp_);
    core::report::printReport(*report, data::parametres(), this);
}

void TEditConvocIndiv::BtnExcelClick()
{
    // The export uses the stored line-up, so a failed store stops it.
    if (!ui::attempt(this, [&] { lineUp_->store(); }))
        return;
    // Once the workbook has been written, the status line is cleared.
    writeLineUpWorkbook(*convocs_, *lineUp_, this);
    statusLine()->clearMessage();
}

void TEditConvocIndiv::quit()
{
    // If storing fails, the window stays open.
    if (!ui::attempt(this, [&] { lineUp_->store(); }))
        return;
    BaseWindow::quit();
}

} // namespace corvane::competition
