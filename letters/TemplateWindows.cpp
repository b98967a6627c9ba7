/*
 * Windows for letter templates. TEditmodele edits one record of the Modeles table and can pick,
 * create or open the document it points to. TListeModeles shows those records in one tab per
 * theme, either to edit them or, in pick mode, to let the caller choose one. The helpers build the
 * tab captions, map a caption back to a theme, and supply the delete action that can remove a
 * template's file along with its record. The list's add and modify actions open TEditmodele.
 */
#include "letters/TemplateWindows.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "letters/FieldPickers.h"
#include "letters/LetterDocument.h"
#include "letters/Letters.h"
#include "letters/LettersReports.h"
#include "ui/Attempt.h"
#include "ui/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/Fields.h"
#include "ui/Icons.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>

namespace corvane::letters {

namespace {

const QString Modeles = QStringLiteral("Modeles");
const QString Description = QStringLiteral("Description");
const QString Localisation = QStringLiteral("Localisation");
const QString Theme = QStringLiteral("Theme");
const QString Tous = QStringLiteral("Tous");
// Help key of the template list window.
const int listHelp = 93;
// Help key of the template record window.
const int recordHelp = 94;

} // namespace

// Deleting a record whose document exists asks whether the document goes too.
std::function<void(ui::ListWindow &, data::Table &)> removeWithDocument(const QString &field,
                                                                        const QString &what)
{
    // The file is deleted only when the field names an existing regular file and the user
    // confirms; a failed file removal is reported.
    return [field, what](ui::ListWindow &w, data::Table &t) {
        const QString path = t.asString(field);
        if (!path.isEmpty() && QFileInfo(path).isFile() &&
            ui::Messages::confirm(QStringLiteral("Voulez-vous supprimer également le fichier\r") + path +
                                      QStringLiteral(" associé à ") + what + QStringLiteral(" ?"),
                                  &w)) {
            if (!QFile::remove(path))
                ui::Messages::error(
                    QStringLiteral("Le fichier ") + path + QStringLiteral(" n'a pas pu être supprimé."), &w);
        }
        // The record is removed whatever the user answered and whether or not the file could be
        // deleted.
        t.remove();
    };
}

QStringList themeTabs()
{
    // "Tous" comes first, so it is tab 0, the tab AfficheChoix falls back to.
    return QStringList{Tous} + themes();
}

QString themeOfTab(const QString &caption)
{
    // A caption that is not a theme, "Tous" included, maps to "Divers".
    return themes().contains(caption) ? caption : QStringLiteral("Divers");
}

// ---------------------------------------------------------------- TEditmodele

TEditmodele::TEditmodele(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Modeles, parent)
{
    setWindowTitle(QStringLiteral("Fiche de modèle de courrier"));
    setHelpContext(recordHelp);
    ui::FormGroup main{{},
                       1,
                       {{Description, QStringLiteral("Description du modèle ")},
                        {Localisation, QStringLiteral("Localisation")},
                        {.field = Theme, .caption = QStringLiteral("Thème"), .items = themes()},
                        {QStringLiteral("Commentaires"), QStringLiteral("Commentaires")}}};
    // Puts a picker button beside the Localisation field that opens the same chooser as a double
    // click on the field.
    main.item(Localisation).beside = [this](QWidget *parent) {
        auto *b = pickerButton(QStringLiteral("ChoixLocalisation"),
                               QStringLiteral("Choisir le document du modèle"), parent);
        connect(b, &QToolButton::clicked, this, &TEditmodele::choisirLocalisation);
        return b;
    };
    addGroup(main);

    auto *create = makeToolButton(QStringLiteral("&Créer"), ui::icon(ui::Icon::Add),
                                  QStringLiteral("Créer le document du modèle à partir du modèle vierge"));
    create->setObjectName(QStringLiteral("Creer"));
    insertToolButton(create, quitButton());
    connect(create, &QToolButton::clicked, this, &TEditmodele::creer);
    auto *view =
        makeToolButton(QStringLiteral("V&oir"), ui::icon(ui::Icon::View), QStringLiteral("Voir le modèle"));
    view->setObjectName(QStringLiteral("Voir"));
    insertToolButton(view, quitButton());
    connect(view, &QToolButton::clicked, this, &TEditmodele::voir);
    onDoubleClick(form().widget(Localisation), [this] { choisirLocalisation(); });
}

void TEditmodele::Affiche(const QString &description)
{
    data::Table *t = table();
    t->open();
    // A description that is not found opens a new, empty record; the description is not filled in.
    if (t->locate(Description, {description}))
        showOnCurrent();
    else
        showOnNew();
}

void TEditmodele::AfficheNouveau(const QString &theme)
{
    table()->open();
    // The hook sets Theme from the tab caption on the new record, e.g. "Tous" → "Divers".
    placeHook(data::Table::Event::NewRecord,
              [theme](data::Table &t) { t.setValue(Theme, themeOfTab(theme)); });
    showOnNew();
}

void TEditmodele::choisirLocalisation()
{
    data::Table *t = table();
    const QString folder = data::appFolders().modeles();
    // The templates folder is created if missing so it can serve as the chooser's starting folder.
    QDir().mkpath(folder);
    const QString path =
        ui::Dialogs::openFile(QStringLiteral("Choix de la localisation du modèle"), folder,
                              QStringLiteral("Documents texte (*.odt *.ott);;Tous les fichiers (*)"), this);
    if (path.isEmpty())
        return;
    // The record enters edit mode only if it is not already editing; the path is stored with
    // native separators.
    ui::attempt(this, [&] {
        if (!t->isEditing())
            t->edit();
        t->setValue(Localisation, QDir::toNativeSeparators(path));
    });
}

bool TEditmodele::voir()
{
    data::Table *t = table();
    const QString path = t->asString(Localisation);
    // An empty path and a missing file are both refused, and focus goes back to the Localisation
    // field.
    if (path.isEmpty()) {
        ui::Messages::warning(QStringLiteral("Spécifier d'abord la localisation du modèle."), this);
        form().widget(Localisation)->setFocus();
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        ui::Messages::error(QStringLiteral("Le fichier spécifié en localisation n'existe pas."), this);
        form().widget(Localisation)->setFocus();
        return false;
    }
    // Pending edits are posted before the file is opened; a failed post stops here.
    if (t->isEditing() && !post())
        return false;
    if (!ui::Desktop::openFile(path)) {
        ui::Messages::error(
            QStringLiteral("Aucun programme n'a pu ouvrir le fichier ") + path + QStringLiteral("."), this);
        return false;
    }
    return true;
}

bool TEditmodele::creer()
{
    data::Table *t = table();
    // The trimmed description is what names the new document.
    const QString description = t->asString(Description).trimmed();
    if (description.isEmpty()) {
        ui::Messages::warning(
            QStringLiteral("Donnez d'abord une description au modèle :\relle nomme son document."), this);
        form().widget(Description)->setFocus();
        return false;
    }
    // Only a path to an existing file blocks creation; a path to a missing file lets a new
    // document replace it.
    if (!t->asString(Localisation).isEmpty() && QFileInfo(t->asString(Localisation)).isFile()) {
        ui::Messages::warning(
            QStringLiteral("Ce modèle a déjà un document : utilisez \"Voir\" pour le modifier."), this);
        return false;
    }
    // A file name from the description, without the characters file systems refuse.
    QString name = description;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
    const QString folder = data::appFolders().modeles();
    const QString path = QDir(folder).filePath(name + LetterExtension);
    // An existing file is never overwritten; the user is told to pick it instead.
    if (QFileInfo::exists(path)) {
        ui::Messages::error(
            QStringLiteral("Le fichier ") + path +
                QStringLiteral(" existe déjà,\rchoisissez-le avec le bouton de la localisation."),
            this);
        return false;
    }
    QString error;
    if (!writeBlankTemplate(path, &error)) {
        ui::Messages::error(error, this);
        return false;
    }
    // The path is stored and the record posted before the document is opened; if either step
    // fails, the document is not opened.
    if (!ui::attempt(this,
                     [&] {
                         if (!t->isEditing())
                             t->edit();
                         t->setValue(Localisation, path);
                     }) ||
        !post())
        return false;
    showStatus(QStringLiteral("Modèle créé dans ") + QDir::toNativeSeparators(path));
    // After creating the document, creer() returns whatever voir() returns when it opens it.
    return voir();
}

// ---------------------------------------------------------------- TListeModeles

namespace {

ui::ListDescription modeleListDescription(bool picker)
{
    ui::ListDescription desc{.title = QStringLiteral("Listes des modèles de courriers"),
                             .helpContext = listHelp};
    // One tab per caption from themeTabs(), each with the same columns and delete actions.
    for (const QString &caption : themeTabs()) {
        ui::ListTab tab{
            .title = caption,
            .table = Modeles,
            .singular = QStringLiteral("modèle"),
            .plural = QStringLiteral("modèles"),
            .columns = {{Description, {}, 40},
                        {Localisation, {}, 50},
                        {QStringLiteral("Commentaires"), {}, 40}},
            .deletion = {
                .confirmation =
                    [](data::Table &) {
                        return QStringLiteral(
                            "Etes-vous sûr de vouloir supprimer le modèle de courrier sélectionné ?");
                    },
                .remove = removeWithDocument(Localisation, QStringLiteral("ce modèle")),
                .progress =
                    [](data::Table &) { return QStringLiteral("Suppression du modèle en cours ..."); },
                .done = [](data::Table &) { return QStringLiteral("Suppression du modèle effectué"); },
                .thenFirst = true}};
        // "Tous" has no filter and shows every record; any other tab shows the records whose Theme
        // equals its caption exactly.
        if (caption != Tous)
            tab.filter = [caption](const data::RecordView &r) { return r.asString(Theme) == caption; };
        desc.tabs << tab;
    }
    // keepPosition is turned on only in pick mode.
    desc.keepPosition = picker;
    // The new record's theme comes from the caption of the tab shown when Add is pressed.
    desc.add = [](ui::ListWindow &w) {
        const QString theme = w.tabBar()->tabText(w.currentTab());
        w.editRecord(true, [&w, theme] { TEditmodele(w.modules(), &w).AfficheNouveau(theme); });
    };
    desc.modify = [](ui::ListWindow &w) {
        TEditmodele record(w.modules(), &w);
        w.editRecord(record, false);
    };
    desc.print = printByTheme(makeTQmodele);
    desc.noSearch = false;
    desc.hints = {.remove = QStringLiteral("Supprimer le modèle sélectionné"),
                  .modify = QStringLiteral("Modifier le modèle sélectionné"),
                  .add = QStringLiteral("Nouveau modèle"),
                  .print = QStringLiteral("Imprimer la liste des modèles")};
    return desc;
}

} // namespace

TListeModeles::TListeModeles(data::ModuleData &md, QChar rights, QWidget *parent, Mode mode)
    : ListWindow(md, modeleListDescription(mode == Mode::Pick), rights, parent)
    , mode_(mode)
{
    if (mode == Mode::Pick) {
        topBand()->addWidget(new QLabel(QStringLiteral("Double cliquez sur le modèle choisi"), this));
        topBand()->addStretch(1);
    }
}

bool TListeModeles::AfficheChoix(const QString &theme)
{
    prepare();
    // A theme with no tab opens on the first tab, "Tous".
    const int index = themeTabs().indexOf(theme);
    setCurrentTab(index < 0 ? 0 : index);
    // Reset before showing, so it is true only if openRecord() picked a record during this run.
    picked_ = false;
    showModal();
    return picked_;
}

void TListeModeles::openRecord()
{
    // In list mode the record opens as usual; in pick mode a double click accepts the dialog
    // instead.
    if (mode_ != Mode::Pick) {
        ListWindow::openRecord();
        return;
    }
    data::Table *t = currentTable();
    // With no table or an empty tab nothing is picked, and picked_ stays false.
    if (!t || t->isEmpty())
        return;
    picked_ = true;
    accept();
}

} // namespace corvane::letters
