/*
 * Provides the windows for letters kept in the Courriers table. TEditCourrier edits one letter,
 * with pickers for template, file and recipient. Its Ecrire button saves the record, completes the
 * file name, then writes a new letter from its template or opens the existing document. Hooks
 * placed in prepare give new records the date and theme, refuse to save without file, subject and
 * recipient, and remember the saved record. done() uses that record to delete a new letter whose
 * document was never written. TVisuEditCourrier shows a letter read only and opens its document,
 * optionally from an archive folder. courrierListDescription makes one filtered tab per theme.
 */
#include "letters/LetterWindows.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "exchange/ChoisirVille.h"
#include "exchange/PostalCodeEdit.h"
#include "letters/AddressWindows.h"
#include "letters/FieldPickers.h"
#include "letters/LetterDocument.h"
#include "letters/Letters.h"
#include "letters/LettersReports.h"
#include "letters/TemplateWindows.h"
#include "ui/Attempt.h"
#include "ui/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/Icons.h"
#include "ui/Messages.h"
#include "ui/PhoneFields.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>

namespace corvane::letters {

namespace {

// Table and field names shared by the windows and the list.
const QString Courriers = QStringLiteral("Courriers");
const QString Fichier = QStringLiteral("Fichier");
const QString Modele = QStringLiteral("Modele");
const QString Destinataire = QStringLiteral("Destinataire");
const QString Description = QStringLiteral("Description");
const QString Theme = QStringLiteral("Theme");
const int listHelp = 91;
// 92 is the search dialog's page: the letter window has its own.
const int recordHelp = 921;

// The address fields a letter takes from the address book.
const char *const AddressFields[] = {"Destinataire", "Code postal", "Ville", "Adresse 1", "Adresse 2",
                                     "Adresse 3",    "Tel",         "Port",  "Fax",       "Mail"};

// Factory for the postal-code editor of the recipient group.
QWidget *postalCode(data::Table *table, const QString &field, QWidget *parent)
{
    return new exchange::PostalCodeEdit(table, field, parent);
}

// Shared by the edit and view windows, so both show the same fields. Group 0 holds the letter's
// own fields and group 1 the recipient's. The constructor relies on these indexes.
QList<ui::FormGroup> courrierGroups()
{
    return {{{},
             2,
             {{.field = Description, .caption = QStringLiteral("Objet du courrier"), .span = 2},
              {QStringLiteral("Date"), QStringLiteral("Date")},
              {.field = Theme, .caption = QStringLiteral("Thème du courrier"), .items = themes()},
              {.field = Modele, .caption = QStringLiteral("Modèle de courrier utilisé"), .span = 2},
              {.field = Fichier, .caption = QStringLiteral("Nom du fichier"), .span = 2}}},
            {QStringLiteral("  Destinataire  "),
             2,
             {{.field = Destinataire, .caption = QStringLiteral("Destinataire"), .span = 2},
              {.field = QStringLiteral("Adresse 1"), .caption = QStringLiteral("Adresse"), .span = 2},
              {.field = QStringLiteral("Adresse 2"), .caption = QStringLiteral(" "), .span = 2},
              {.field = QStringLiteral("Code postal"),
               .caption = QStringLiteral("Code postal"),
               .make = postalCode},
              {QStringLiteral("Ville"), QStringLiteral("Ville")},
              {QStringLiteral("Tel"), QStringLiteral("Téléphone")},
              {QStringLiteral("Port"), QStringLiteral("Portable")},
              {QStringLiteral("Fax"), QStringLiteral("FAX")},
              {QStringLiteral("Mail"), QStringLiteral("Mail")}}}};
}

} // namespace

// ---------------------------------------------------------------- TEditCourrier

TEditCourrier::TEditCourrier(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, Courriers, parent)
    , md_(md)
{
    setWindowTitle(QStringLiteral("Fiche de courrier"));
    setHelpContext(recordHelp);
    // A local copy, so the picker buttons can be attached before the groups are added.
    QList<ui::FormGroup> groups = courrierGroups();
    groups[0].item(Modele).beside = [this](QWidget *parent) {
        auto *b = pickerButton(QStringLiteral("ChoixModele"), QStringLiteral("Choisir le modèle du courrier"),
                               parent);
        // The pickers' bool results are ignored by the clicked signal.
        connect(b, &QToolButton::clicked, this, &TEditCourrier::choisirModele);
        return b;
    };
    groups[0].item(Fichier).beside = [this](QWidget *parent) {
        auto *b = pickerButton(QStringLiteral("ChoixFichier"),
                               QStringLiteral("Choisir le fichier du courrier"), parent);
        connect(b, &QToolButton::clicked, this, &TEditCourrier::choisirFichier);
        return b;
    };
    groups[1].item(Destinataire).beside = [this](QWidget *parent) {
        auto *b =
            pickerButton(QStringLiteral("ChoixDestinataire"),
                         QStringLiteral("Choisir le destinataire dans le répertoire d'adresses"), parent);
        connect(b, &QToolButton::clicked, this, &TEditCourrier::choisirDestinataire);
        return b;
    };
    groups[1].item(QStringLiteral("Ville")).beside = [this, &md](QWidget *parent) {
        return new exchange::ChoixVilleButton(md, table(), QStringLiteral("Code postal"),
                                              QStringLiteral("Ville"), parent);
    };
    // Phone fields go into the recipient group only.
    ui::addPhoneFields(groups[1], *this);
    for (const ui::FormGroup &g : std::as_const(groups))
        addGroup(g);
    // Must follow addGroup, because form().widget only finds widgets that have already been built.
    onDoubleClick(form().widget(Modele), [this] { choisirModele(); });
    onDoubleClick(form().widget(Fichier), [this] { choisirFichier(); });
    onDoubleClick(form().widget(Destinataire), [this] { choisirDestinataire(); });

    // Offered only for new letters: AfficheNouveau shows it and Affiche hides it.
    remplacer_ = new QCheckBox(QStringLiteral("&Remplacer les variables dans le modèle"), this);
    remplacer_->setChecked(true);
    addPanel(remplacer_);

    ecrire_ = makeToolButton(QStringLiteral("&Ecrire"), ui::icon(ui::Icon::Mail),
                             QStringLiteral("Modifier le courrier"));
    ecrire_->setObjectName(QStringLiteral("Ecrire"));
    // Placed just before the Quit button.
    insertToolButton(ecrire_, quitButton());
    connect(ecrire_, &QToolButton::clicked, this, &TEditCourrier::ecrire);
    // New letters are started from the list, which supplies the theme.
    newButton()->hide();
}

void TEditCourrier::prepare()
{
    // theme_ is set by AfficheNouveau before showOnNew, so the new record gets the theme of the
    // tab it came from.
    placeHook(data::Table::Event::NewRecord, [this](data::Table &t) {
        t.setValue(QStringLiteral("Date"), QDate::currentDate());
        t.setValue(Theme, themeOfTab(theme_));
    });
    // Checks in order Fichier, Description, Destinataire. Text of spaces counts as empty. At the
    // first empty field it warns, focuses that field and throws Aborted, so the post is stopped.
    placeHook(data::Table::Event::BeforePost, [this](data::Table &t) {
        const struct {
            const char *field, *message;
        } required[] = {{"Fichier", "Vous devez mettre un nom de fichier pour le courrier a créer"},
                        {"Description", "Vous devez mettre un objet pour le courrier a créer"},
                        {"Destinataire", "Vous devez mettre un destinataire pour le courrier"}};
        for (const auto &r : required) {
            const QString field = QString::fromLatin1(r.field);
            if (t.asString(field).trimmed().isEmpty()) {
                ui::Messages::warning(QString::fromUtf8(r.message), this);
                if (QWidget *w = form().widget(field))
                    w->setFocus();
                throw data::Aborted{};
            }
        }
    });
    // The bookmark lets done() find this record again to delete it.
    placeHook(data::Table::Event::AfterPost, [this](data::Table &t) {
        saved_ = true;
        savedRecord_ = t.bookmark();
    });
}

// Opens the current record as an existing letter: no replacement choice, and Ecrire opens its
// document.
int TEditCourrier::Affiche()
{
    nouveau_ = false;
    remplacer_->hide();
    ecrire_->setToolTip(QStringLiteral("Modifier le courrier"));
    table()->open();
    return showOnCurrent();
}

// saved_ is reset at each call, so a record saved in an earlier use of the window is never deleted
// by mistake.
int TEditCourrier::AfficheNouveau(const QString &theme)
{
    nouveau_ = true;
    saved_ = false;
    theme_ = theme;
    remplacer_->show();
    remplacer_->setChecked(true);
    ecrire_->setToolTip(QStringLiteral("Ecrire le nouveau courrier"));
    table()->open();
    return showOnNew();
}

void TEditCourrier::tableStateChanged(data::Table::State state)
{
    // The details are saved before the document is written or opened.
    const bool editing = state == data::Table::State::Edit || state == data::Table::State::Insert;
    // Ecrire stays disabled while the record is being edited, so the details are saved before
    // anything is written.
    ecrire_->setEnabled(!editing);
}

bool TEditCourrier::ecrire()
{
    data::Table *t = table();
    const QString modele = t->asString(Modele);
    // An empty template is let through, and writeNewLetter receives it as it is. A template that
    // is named but not a file stops here.
    if (!modele.isEmpty() && !QFileInfo(modele).isFile()) {
        ui::Messages::warning(QStringLiteral("Le modèle de courrier spécifié est introuvable."), this);
        form().widget(Modele)->setFocus();
        return false;
    }
    // A failed post, including one aborted by the BeforePost hook, stops before anything is
    // written.
    if (t->isEditing() && !post())
        return false;
    const QString typed = t->asString(Fichier);
    // For example, typed "relance" becomes <letters folder>/relance.odt. Because it differs from
    // what was typed, the full path is stored and posted before the document is written.
    const QString full = completeFileName(typed, data::appFolders().courriers());
    if (full != typed) {
        if (!ui::attempt(this,
                         [&] {
                             t->edit();
                             t->setValue(Fichier, full);
                         }) ||
            !post())
            return false;
    }
    // The letter functions reach the user through these callbacks, all parented to this window.
    const Officer officer{.confirm = [this](const QString &q) { return ui::Messages::confirm(q, this); },
                          .warning = [this](const QString &text) { ui::Messages::warning(text, this); },
                          .error = [this](const QString &text) { ui::Messages::error(text, this); },
                          .open = [](const QString &path) { return ui::Desktop::openFile(path); }};
    Written written = Written::Stopped;
    if (nouveau_) {
        showStatus(QStringLiteral("Recherche et remplacement des variables en cours..."));
        written = writeNewLetter(md_, data::parametres(), remplacer_->isChecked(), QDate::currentDate(),
                                 data::appFolders().modeles(), officer);
        showStatus({});
    } else {
        written = openLetter(full, officer);
    }
    // Stopped leaves nouveau_ unchanged, so done() still removes the record of a new letter.
    if (written == Written::Stopped)
        return false;
    // Its document exists: the letter is no longer a new one that leaving would undo.
    nouveau_ = false;
    // A document that was written but not opened keeps the window open.
    if (written != Written::Opened)
        return false;
    // nouveau_ is already false, so done() keeps the record.
    accept();
    return true;
}

bool TEditCourrier::choisirModele()
{
    data::Table *t = table();
    // Holds Modeles open so the picked template is still the current record after the picker
    // closes.
    data::OpenedTable modeles(md_.table(QStringLiteral("Modeles")));
    TListeModeles picker(md_, QLatin1Char('T'), this, TListeModeles::Mode::Pick);
    // The letter's theme is passed to the picker. An empty Modeles table counts as no choice.
    if (!picker.AfficheChoix(t->asString(Theme)) || modeles->isEmpty())
        return false;
    return ui::attempt(this, [&] {
        if (!t->isEditing())
            t->edit();
        t->setValue(Modele, modeles->value(QStringLiteral("Localisation")));
        t->setValue(Theme, modeles->value(Theme));
        // The template's description fills the subject only when the officer has not typed one.
        if (t->asString(Description).isEmpty())
            t->setValue(Description, modeles->value(Description));
    });
}

bool TEditCourrier::choisirDestinataire()
{
    data::Table *t = table();
    // Holds Adresses open, so the record the picker leaves current can be read after it closes.
    data::OpenedTable adresses(md_.table(QStringLiteral("Adresses")));
    TListeAdresses picker(md_, QLatin1Char('T'), this, TListeAdresses::Mode::Pick);
    if (!picker.Ouvre(t->asString(Destinataire)) || adresses->isEmpty())
        return false;
    return ui::attempt(this, [&] {
        if (!t->isEditing())
            t->edit();
        // Copies every address field, overwriting what the letter held.
        for (const char *field : AddressFields)
            t->setValue(QString::fromUtf8(field), adresses->value(QString::fromUtf8(field)));
    });
}

bool TEditCourrier::choisirFichier()
{
    data::Table *t = table();
    const QString folder = data::appFolders().courriers();
    // Created so the dialog can start in the letters folder. A stored file name starts the dialog
    // on it, relative to that folder.
    QDir().mkpath(folder);
    const QString start =
        t->asString(Fichier).isEmpty() ? folder : QDir(folder).filePath(t->asString(Fichier));
    const QString filter = QStringLiteral("Documents texte (*.odt);;Tous les fichiers (*)");
    const QString caption = QStringLiteral("Choix du fichier à créer ou modifier");
    // A new letter names a document still to be made; an existing one, a document that exists.
    const QString path = nouveau_ ? ui::Dialogs::saveFile(caption, start, filter, this)
                                  : ui::Dialogs::openFile(caption, start, filter, this);
    // A cancelled dialog leaves the record untouched.
    if (path.isEmpty())
        return false;
    return ui::attempt(this, [&] {
        if (!t->isEditing())
            t->edit();
        t->setValue(Fichier, path);
    });
}

// Runs on every close. Unsaved edits are dropped first.
void TEditCourrier::done(int result)
{
    data::Table *t = table();
    if (t && t->isActive()) {
        if (t->isEditing())
            t->cancel();
        // A new letter whose details were saved but whose document was never written goes again.
        if (nouveau_ && saved_ && t->gotoBookmark(savedRecord_))
            ui::attempt(this, [&] { t->remove(); });
    }
    // Reset so that a later close cannot delete the record again.
    nouveau_ = false;
    RecordWindow::done(result);
}

// ---------------------------------------------------------------- TVisuEditCourrier

TVisuEditCourrier::TVisuEditCourrier(const data::Table &courriers, const QString &archive, QWidget *parent)
    : SheetWindow(courriers, parent)
    , table_(courriers)
    , archive_(archive)
{
    setWindowTitle(QStringLiteral("Fiche de courrier"));
    setHelpContext(recordHelp);
    const QList<ui::FormGroup> groups = courrierGroups();
    for (int k = 0; k < groups.size(); ++k)
        addGroup(groups.at(k), k, 0);
    auto *view =
        makeToolButton(QStringLiteral("V&oir"), ui::icon(ui::Icon::View), QStringLiteral("Voir le courrier"));
    view->setObjectName(QStringLiteral("Voir"));
    insertToolButton(view, quitButton());
    connect(view, &QToolButton::clicked, this, &TVisuEditCourrier::voir);
}

// Returns false when the letter names no file.
bool TVisuEditCourrier::voir()
{
    const QString fichier = table_.asString(Fichier);
    if (fichier.isEmpty())
        return false;
    // With an archive, only the file name is kept, under its Courriers folder. For example,
    // /x/relance.odt with archive /sauv gives /sauv/Courriers/relance.odt.
    const QString path =
        archive_.isEmpty()
            ? fichier
            : QDir(archive_).filePath(QStringLiteral("Courriers/") + QFileInfo(fichier).fileName());
    if (!QFileInfo(path).isFile()) {
        ui::Messages::error(QStringLiteral("Le fichier ") + path + QStringLiteral(" est introuvable") +
                                QStringLiteral("\r") + QStringLiteral("Impossible donc de le visualiser."),
                            this);
        return false;
    }
    return ui::Desktop::openFile(path);
}

// ---------------------------------------------------------------- TListeCourriers

ui::ListDescription courrierListDescription()
{
    // One tab per caption from themeTabs.
    ui::ListDescription desc{.title = QStringLiteral("Liste des courriers"), .helpContext = listHelp};
    for (const QString &caption : themeTabs()) {
        ui::ListTab tab{
            .title = caption,
            .table = Courriers,
            .singular = QStringLiteral("courrier"),
            .plural = QStringLiteral("courriers"),
            .columns = {{QStringLiteral("Date"), {}, 10},
                        {Theme, QStringLiteral("Thème"), 20},
                        {Description, QStringLiteral("Objet du courrier"), 30},
                        {Destinataire, {}, 25},
                        {Fichier, {}, 30},
                        {QStringLiteral("Adresse 1"), {}, 20},
                        {QStringLiteral("Adresse 2"), {}, 20},
                        {QStringLiteral("Adresse 3"), {}, 15},
                        {QStringLiteral("Code postal"), {}, 8},
                        {QStringLiteral("Ville"), {}, 20},
                        {QStringLiteral("Tel"), {}, 14},
                        {Modele, QStringLiteral("Modèle"), 25},
                        {QStringLiteral("Port"), {}, 14},
                        {QStringLiteral("Fax"), {}, 14},
                        {QStringLiteral("Commentaires"), {}, 30}},
            .deletion = {
                .confirmation =
                    [](data::Table &) {
                        return QStringLiteral("Etes-vous sûr de vouloir supprimer le courrier sélectionné ?");
                    },
                .remove = removeWithDocument(Fichier, QStringLiteral("ce courrier")),
                .progress =
                    [](data::Table &) { return QStringLiteral("Suppression du courrier en cours ..."); },
                .done = [](data::Table &) { return QStringLiteral("Suppression du courrier effectuée"); },
                .thenFirst = true}};
        // The "Tous" tab shows every letter. Each other tab shows only the letters whose Theme
        // equals its caption.
        if (caption != QStringLiteral("Tous"))
            tab.filter = [caption](const data::RecordView &r) { return r.asString(Theme) == caption; };
        desc.tabs << tab;
    }
    desc.add = [](ui::ListWindow &w) {
        // The tab's caption becomes the new letter's theme, through themeOfTab in the NewRecord
        // hook.
        const QString theme = w.tabBar()->tabText(w.currentTab());
        w.editRecord(true, [&w, theme] { TEditCourrier(w.modules(), &w).AfficheNouveau(theme); });
    };
    desc.modify = [](ui::ListWindow &w) {
        w.editRecord(false, [&w] { TEditCourrier(w.modules(), &w).Affiche(); });
    };
    // An empty archive makes voir open the stored path as it is.
    desc.view = [](ui::ListWindow &w) { TVisuEditCourrier(*w.currentTable(), {}, &w).showModal(); };
    // The list is printed grouped by theme with makeTQcourrier.
    desc.print = printByTheme(makeTQcourrier);
    desc.hints = {.remove = QStringLiteral("Supprimer le courrier sélectionné"),
                  .modify = QStringLiteral("Modifier le courrier sélectionné"),
                  .view = QStringLiteral("Voir la fiche courrier sélectionnée"),
                  .add = QStringLiteral("Ajouter un courrier"),
                  .print = QStringLiteral("Imprimer la liste")};
    return desc;
}

TListeCourriers::TListeCourriers(data::ModuleData &md, QChar rights, QWidget *parent)
    : ListWindow(md, courrierListDescription(), rights, parent)
{}

} // namespace corvane::letters
