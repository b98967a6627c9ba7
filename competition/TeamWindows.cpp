/*
 * Sets up the team windows over the Equipes table. TEditEquipe is the edit form, with a photo
 * panel that follows the current record. TVisuEditEquipe is its read-only sheet.
 * teamListDescription builds a two-tab list of the teams and their convocations, and chooses the
 * editor or sheet from the current tab. TListeEquipes links that list so the detail's Equipe
 * follows the master's Nom. The edit form records the name before an edit, so that a rename can
 * carry over to members and convocations when the record is posted.
 */
#include "competition/TeamWindows.h"

#include "competition/ConvocWindows.h"
#include "competition/Names.h"
#include "competition/PhoneField.h"
#include "competition/Teams.h"
#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "equipment/Register.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace corvane::competition {

namespace {

const int listHelp = 27;
const int recordHelp = 271;
const QString Nom = QStringLiteral("Nom");

// Builds a two-column form. Division is picked from the Divisions table, with an empty entry
// first, and the managing officer's phone uses phoneField.
ui::FormGroup teamGroup()
{
    const auto number = [](const char *field, const char *caption) {
        return ui::FormItem{.field = QString::fromUtf8(field), .caption = QString::fromUtf8(caption)};
    };
    return {{},
            2,
            {{Nom, QStringLiteral("Equipe")},
             number("Entraineur", "Entraineur"),
             {.field = QStringLiteral("Division"),
              .caption = QStringLiteral("Division"),
              .reference = QStringLiteral("Divisions"),
              .leading = {QString()}},
             number("Nombre de joueur", "Nb joueurs"),
             number("Dirigeant", "Dirigeant"),
             {.field = QStringLiteral("Tel dirigeant"),
              .caption = QStringLiteral("Tel dirigeant"),
              .make = phoneField},
             number("Taille ballons", "Taille ballons"),
             number("Nb ballons", "Nb ballons"),
             number("Nb plots", "Nb plots"),
             number("Nb jalons", "Nb jalons"),
             number("Nb chasubles", "Nb chasubles"),
             number("Nb maillots", "Nb maillots")}};
}

} // namespace

// ---------------------------------------------------------------- TEditEquipe

TEditEquipe::TEditEquipe(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Equipes, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Saisie d'une équipe"));
    setHelpContext(recordHelp);
    ui::FormGroup group = teamGroup();
    // A button beside the phone field clears that field on the form's table.
    group.item(QStringLiteral("Tel dirigeant")).beside = [this](QWidget *parent) {
        return clearButton(this, table(), QStringLiteral("Tel dirigeant"),
                           QStringLiteral("Effacer N° téléphone"), parent);
    };
    addGroup(group);

    auto *area = new QWidget(this);
    auto *row = new QHBoxLayout(area);
    photo_ = new QLabel(area);
    photo_->setObjectName(QStringLiteral("Photo"));
    photo_->setFixedSize(160, 160);
    photo_->setFrameShape(QFrame::StyledPanel);
    photo_->setAlignment(Qt::AlignCenter);
    auto *hints = new QVBoxLayout;
    hint_ = new QLabel(QStringLiteral("Pour voir apparaitre sa photo, mettre celle-ci au format .JPG dans le "
                                      "répertoire Photos du logiciel sous la forme"),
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
}

void TEditEquipe::prepare()
{
    // The name captured before an edit is what renameTeamForPost compares the new one with. It is
    // cleared after a cancel or a post, so no stale name outlives the edit.
    placeHook(data::Table::Event::BeforeEdit, [this](data::Table &t) { nameBeforeEdit_ = t.asString(Nom); });
    placeHook(data::Table::Event::AfterCancel, [this](data::Table &) { nameBeforeEdit_.clear(); });
    // Inside the post's transaction: the new name is checked, then members
    // and convocations follow it, or nothing changes.
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        // The name is trimmed before the rename check, so " U13 " is checked and stored as "U13".
        t.setValue(Nom, t.asString(Nom).trimmed());
        renameTeamForPost(md_.session(), t, nameBeforeEdit_);
    });
    placeHook(data::Table::Event::AfterPost, [this](data::Table &) { nameBeforeEdit_.clear(); });
    // The photo is loaded once at preparation, and again whenever the table's state or its current
    // record changes.
    ChargeLaPhoto();
}

void TEditEquipe::tableStateChanged(data::Table::State state)
{
    Q_UNUSED(state);
    ChargeLaPhoto();
}

void TEditEquipe::currentRecordChanged()
{
    ChargeLaPhoto();
}

void TEditEquipe::ChargeLaPhoto()
{
    data::Table *t = table();
    // The name is read only from an active table that is editing or not empty; otherwise it is
    // empty. An empty path from photoPath gives a null image.
    const QString nom =
        t && t->isActive() && (t->isEditing() || !t->isEmpty()) ? t->asString(Nom) : QString();
    const QString path = equipment::photoPath(data::appFolders().photos(), nom);
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    // The hint texts name the expected file, for example "U13.jpg", and are shown only while no
    // image could be loaded.
    hintName_->setText(nom.isEmpty() ? QString() : nom + QStringLiteral(".jpg"));
    hint_->setVisible(image.isNull());
    hintName_->setVisible(image.isNull());
    // The photo is scaled to the label's fixed 160 by 160 size, keeping its aspect ratio.
    photo_->setPixmap(image.isNull() ? QPixmap()
                                     : QPixmap::fromImage(image.scaled(photo_->size(), Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation)));
}

// ---------------------------------------------------------------- TVisuEditEquipe

TVisuEditEquipe::TVisuEditEquipe(const data::Table &equipes, QWidget *parent)
    : SheetWindow(equipes, parent)
{
    setWindowTitle(QStringLiteral("Fiche de l'équipe"));
    setHelpContext(recordHelp);
    // A single column shows four of the team's fields on the read-only sheet.
    addGroup({{},
              1,
              {{Nom, QStringLiteral("Equipe")},
               {QStringLiteral("Nombre de joueur"), QStringLiteral("Nb joueurs")},
               {QStringLiteral("Division"), QStringLiteral("Division")},
               {QStringLiteral("Entraineur"), QStringLiteral("Entraineur")}}},
             0, 0);
}

// ---------------------------------------------------------------- TListeEquipes

ui::ListDescription teamListDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Listes des équipes du club"), .helpContext = listHelp};
    ui::ListTab teams{
        .title = QStringLiteral("Equipes"),
        .table = Equipes,
        .singular = QStringLiteral("équipe"),
        .plural = QStringLiteral("équipes"),
        .columns = {{Nom, {}, 15},
                    {QStringLiteral("Division"), {}, 12},
                    {QStringLiteral("Nombre de joueur"), QStringLiteral("Nb de joueur"), 8},
                    {QStringLiteral("Entraineur"), {}, 20},
                    {QStringLiteral("Dirigeant"), {}, 20},
                    {QStringLiteral("Tel dirigeant"), {}, 14},
                    {QStringLiteral("Taille ballons"), {}, 6},
                    {QStringLiteral("Nb ballons"), {}, 6},
                    {QStringLiteral("Nb chasubles"), {}, 6},
                    {QStringLiteral("Nb plots"), {}, 6},
                    {QStringLiteral("Nb jalons"), {}, 6},
                    {QStringLiteral("Nb maillots"), {}, 6}},
        .deletion = {.refusals = {[](data::Table &t) {
                         // The table's own session: the list holds no other.
                         return teamInUse(*t.session(), t.asString(Nom)) ? TeamInUseMessage : QString();
                     }},
                     .refusalsAreErrors = true,
                     .confirmation =
                         [](data::Table &) {
                             return QStringLiteral("Etes-vous sûr de vouloir supprimer cette équipe ?");
                         },
                     .progress =
                         [](data::Table &t) {
                             return QStringLiteral("Suppression de l'équipe ") + t.asString(Nom) +
                                    QStringLiteral(" en cours ...");
                         },
                     .done =
                         [](data::Table &t) {
                             return QStringLiteral("Suppression de l'équipe ") + t.asString(Nom) +
                                    QStringLiteral(" effectuée");
                         },
                     .thenFirst = true},
        .titleColour = QColor(0xA6, 0xCA, 0xF0),
        .hints = {.remove = QStringLiteral("Supprimer l'équipe sélectionnée"),
                  .modify = QStringLiteral("Modifier le nom de l'équipe sélectionnée"),
                  .view = QStringLiteral("Voir la fiche de l'équipe sélectionnée"),
                  .add = QStringLiteral("Nouveau nom d'équipe")}};
    // The second tab reuses the convocation tab and only changes its title.
    ui::ListTab convocations = convocationTab();
    convocations.title = QStringLiteral("Convocations de l'équipe");
    desc.tabs = {teams, convocations};
    desc.noSearch = true;
    // Add and modify open the editor that matches the current tab: convocations on the detail tab,
    // teams otherwise. The window lives on the stack for the duration of editRecord.
    const auto open = [](ui::ListWindow &w, bool asNew) {
        if (w.currentTab() == ui::MasterDetailWindow::Detail) {
            TEditConvoc record(w.modules(), &w);
            w.editRecord(record, asNew);
        } else {
            TEditEquipe record(w.modules(), &w);
            w.editRecord(record, asNew);
        }
    };
    desc.add = [open](ui::ListWindow &w) { open(w, true); };
    desc.modify = [open](ui::ListWindow &w) { open(w, false); };
    // Viewing works the same way, with a modal read-only sheet over the current tab's table.
    desc.view = [](ui::ListWindow &w) {
        if (w.currentTab() == ui::MasterDetailWindow::Detail)
            TVisuEditConvoc(*w.currentTable(), &w).showModal();
        else
            TVisuEditEquipe(*w.currentTable(), &w).showModal();
    };
    return desc;
}

// The master's Nom drives the detail's Equipe, so the lower grid lists the convocations of the
// selected team.
TListeEquipes::TListeEquipes(data::ModuleData &md, QChar rights, QWidget *parent)
    : MasterDetailWindow(
          md, teamListDescription(),
          {.masterFields = Nom,
           .detailFields = QStringLiteral("Equipe"),
           .masterNotes = {QStringLiteral("Les 2 grilles sont liées : la grille du bas affiche les "
                                          "convocations de l'équipe sélectionnée en haut.")},
           .detailNotes = {QStringLiteral("Convocations de l'équipe sélectionnée")}},
          rights, parent)
{}

} // namespace corvane::competition
