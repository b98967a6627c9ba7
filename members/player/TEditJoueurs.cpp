/*
 * The member record window, built from the shared player field descriptions. Its header holds the
 * identity fields beside a photo panel, and seven tabs below hold the other field groups; it then
 * wires the rules that tie the fields together. The birth date, sex and activity drive the
 * category and, through the fee tab, the fee; a certificate date sets the certificate tick; the
 * name keeps the expected photo file name current. Private holds the widgets and three flags.
 * newMode marks a record being created while the window and fee tab open, inTrigger keeps the
 * category computation from re-entering through fieldChanged, and switchingTab lets tabChanged
 * undo a refused switch. Edits made from buttons go through ensureEditing, so the table is put
 * into edit mode before any value is written.
 */
#include "members/player/TEditJoueurs.h"

#include "data/AppFolders.h"
#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/StoreError.h"
#include "exchange/ChoisirVille.h"
#include "members/Categorie.h"
#include "members/fee/CotisationTab.h"
#include "members/player/Photo.h"
#include "members/player/PlayerForm.h"
#include "members/player/PlayerSheets.h"
#include "outputs/report/PrintStep.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace corvane::members {

using data::Table;

namespace {

// Field names read in several methods, spelled as the table has them.
const QString kNom = QStringLiteral("Nom");
const QString kPrenom = QStringLiteral("Prenom");
const QString kNaissance = QStringLiteral("Date de naissance");
const QString kLicence = QStringLiteral("Num license");

// The outside page of a member's results; the page name and its key are fixed.
const QString kRankingPage = QStringLiteral("https://www.ffbad.org/ClassementFFBA.aspx");

// Shown when the fee tab is opened without a birth date; the \r breaks the message's line.
const QString kBirthWarning = QStringLiteral(
    "Vous devez d'abord mettre la date de naissance avant\rde vouloir traiter les aspects cotisations");

// The telephones, each with its erase button.
const char *const kPhones[] = {"Tel", "Port", "Fax", "Tel prevenir 1", "Tel prevenir 2"};

// The sanction counts and the top of their range.
const struct {
    const char *field;
    // Inclusive top passed to step; the bottom is always 0.
    int max;
} kCounts[] = {{"Nb matchs", 100}, {"Nb jaunes", 30}, {"Nb rouges", 15}};

// The six size lists; double-clicking any one makes the other five refill.
const char *const kSizes[] = {"Taille maillot",    "Taille survetement", "Taille chaussures",
                              "Taille chaussette", "Taille short",       "Taille gants"};

// Takes the shared description and overrides only its caption when one is given; item("Nom
// prevenir 1", "Nom") shows "Nom" under the group's title.
ui::FormItem item(const char *field, const char *caption = nullptr)
{
    ui::FormItem i = playerItem(QString::fromUtf8(field));
    if (caption)
        i.caption = QString::fromUtf8(caption);
    return i;
}

// Kept out of the tab order; the sanction arrows later put themselves back in it.
QToolButton *smallButton(const QString &text, const QString &hint, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setObjectName(name);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A widget of the window's own kept to its natural width, the room left after it.
QWidget *packed(std::initializer_list<QWidget *> widgets, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    for (QWidget *w : widgets) {
        // Reparenting puts each widget in the box, so the box owns it.
        w->setParent(box);
        h->addWidget(w);
    }
    // The trailing stretch takes the spare room, so the widgets keep their natural width.
    h->addStretch(1);
    return box;
}

// Dates, places and lists on the left, the ticks on the right.
ui::FormGroup infosGroup()
{
    // The comments field comes first and spans both columns. Each line then adds a left item and a
    // right item; the null left on the last line gives an empty item, so "Coupon sport" stays in
    // the right column under the other ticks.
    ui::FormGroup g{{}, 2, {item("Commentaires")}};
    g.items[0].span = 2;
    const std::pair<const char *, const char *> lines[] = {{"Date entree", "Avoir"},
                                                           {"Lieu naissance", "Dette"},
                                                           {"Nationalite", "Certificat"},
                                                           {"Distinction", "Autorisation parentale"},
                                                           {"Date certificat", "Autorisation publ Web"},
                                                           {"Date questionnaire", "Mercredi"},
                                                           {nullptr, "Coupon sport"}};
    for (const auto &[left, right] : lines)
        g.items << (left ? item(left) : ui::FormItem{}) << item(right);
    return g;
}

// Each tick with its size on one line, as the sheet has them.
ui::FormGroup equipmentGroup()
{
    // Reuses the sheet's equipment group without its title, since the tab names it, with three
    // pairs per row. A new line at every even index keeps each tick and its size together; the
    // step of 2 takes the items as tick, size pairs.
    ui::FormGroup g = playerEquipmentGroup();
    g.title.clear();
    g.pairs = 3;
    for (qsizetype k = 0; k < g.items.size(); k += 2)
        g.items[k].newLine = true;
    return g;
}

// The referee and the assistant, each in a frame.
QList<ui::FormGroup> refereeGroups()
{
    // Each group is the flag tick followed by three fields named from the prefix: "ArbitreDel"
    // gives "ArbitreDelGrade", "ArbitreDelStatus" and "ArbitreDelComment". Index 1 starts a new
    // line so the grade sits under the tick, and the comment at index 3 spans both columns.
    QList<ui::FormGroup> groups;
    for (const auto &[flag, prefix] :
         {std::pair{"Arbitre", "Arbitre"}, std::pair{"ArbitreDelegue", "ArbitreDel"}}) {
        const QByteArray p(prefix);
        ui::FormGroup g{{},
                        2,
                        {item(flag), item((p + "Grade").constData()), item((p + "Status").constData()),
                         item((p + "Comment").constData())},
                        true};
        g.items[1].newLine = true;
        g.items[3].span = 2;
        groups << g;
    }
    return groups;
}

// The empty items fill the right column, so each of the three fields sits on its own line on the
// left.
ui::FormGroup mutationGroup()
{
    return {{}, 2, {item("Mutation"), {}, item("Departement origine"), {}, item("Sigle club origine")}};
}

} // namespace

// State shared by the window's methods; the widget pointers are filled while the form is built and
// in connectFields.
struct TEditJoueurs::Private {
    explicit Private(data::ModuleData &m)
        : md(m)
    {}
    data::ModuleData &md;
    // True while a new or duplicated record is being set up; cleared after the window is shown, or
    // once the navigator's post or cancel has left editing.
    bool newMode = false;
    // The tab to go back to when the fee tab is refused.
    int previousTab = 0;
    // Set while tabChanged resets the index itself, so the currentChanged that reset emits is
    // ignored.
    bool switchingTab = false;
    // Guards categoryTrigger against re-entry, and keeps fieldChanged from running it while
    // startNew fills the record.
    bool inTrigger = false;
    QString photoName; // first name and family name of the member whose photo is shown

    QTabWidget *tabs = nullptr;
    fee::CotisationTab *cotisation = nullptr;
    // The fee tab's index as addTab returned it; tabChanged compares against it, so the tab order
    // can change without breaking the check.
    int cotisationIndex = 1;
    ui::FieldLineEdit *nom = nullptr, *prenom = nullptr;
    ui::FieldDateEdit *naissance = nullptr;
    ui::FieldComboBox *sexe = nullptr, *activite = nullptr;
    ui::FieldLineEdit *codePostal = nullptr, *ville = nullptr, *mail = nullptr;
    // Created only when the form builds the town field; eventFilter calls it on a click in either
    // the postal code or the town.
    exchange::ChoixVilleButton *villeButton = nullptr;
    QLabel *photo = nullptr, *photoHelp = nullptr, *photoFile = nullptr;
    QToolButton *dupliquer = nullptr, *atteste = nullptr, *imprimer = nullptr;
};

// The order matters: connectFields looks widgets up by field name, so every header and tab group
// must be built first. applyStateRule runs last to set the buttons and the shown fields for the
// table's current state.
TEditJoueurs::TEditJoueurs(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md, QStringLiteral("Joueurs"), parent)
    , d_(std::make_unique<Private>(md))
{
    setWindowTitle(QStringLiteral("Fiche joueur"));
    setHelpContext(211);
    setStatusDuration(5000);
    setNewHint(QStringLiteral("Ajouter une nouvelle fiche joueur"));
    navigator()->setHint(ui::NavButton::Edit, QStringLiteral("Modifier le joueur"));
    navigator()->setHint(ui::NavButton::Post, QStringLiteral("Enregistrer le joueur"));
    navigator()->setHint(ui::NavButton::Cancel, QStringLiteral("Annuler les modifications"));

    // Creates a toolbar button, names it so it can be found, places it in the window's toolbar and
    // runs the given member function on a click.
    const auto tool = [this](const QString &name, ui::Icon icon, const QString &hint,
                             void (TEditJoueurs::*run)()) {
        QToolButton *b = makeToolButton(name, ui::icon(icon), hint);
        b->setObjectName(name);
        insertToolButton(b);
        connect(b, &QToolButton::clicked, this, run);
        return b;
    };
    d_->dupliquer = tool(QStringLiteral("Dupliquer"), ui::Icon::Insert, QStringLiteral("Dupliquer le joueur"),
                         &TEditJoueurs::dupliquer);
    d_->atteste =
        tool(QStringLiteral("Atteste"), ui::Icon::Print,
             QStringLiteral("Imprimer l'attestation d'inscription"), &TEditJoueurs::printAttestation);
    d_->imprimer = tool(QStringLiteral("Imprimer"), ui::Icon::Print,
                        QStringLiteral("Imprimer la fiche du joueur"), &TEditJoueurs::printSheet);

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(10, 8, 10, 4);
    layout->setSpacing(8);
    auto *header = new QGroupBox(body());
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 8, 0);
    // The header's field group takes all the stretch; the photo panel keeps its fixed width.
    headerLayout->addWidget(form().group(headerGroup(), header), 1);
    headerLayout->addWidget(photoPanel(header));
    layout->addWidget(header);

    d_->tabs = new QTabWidget(body());
    d_->tabs->setObjectName(QStringLiteral("Onglets"));
    d_->tabs->addTab(page(addressGroups()), QStringLiteral("Adresse"));
    d_->cotisation = new fee::CotisationTab(md, d_->tabs);
    // The address tab is added first, so the fee tab's index is taken from addTab rather than
    // assumed.
    d_->cotisationIndex = d_->tabs->addTab(d_->cotisation, QStringLiteral("Cotisation"));
    d_->tabs->addTab(page({infosGroup()}), QStringLiteral("Infos supplémentaires"));
    d_->tabs->addTab(page({equipmentGroup()}), QStringLiteral("Equipements"));
    d_->tabs->addTab(page(refereeGroups()), QStringLiteral("Arbitrage"));
    d_->tabs->addTab(page({sanctionsGroup()}), QStringLiteral("Sanctions"));
    d_->tabs->addTab(page({mutationGroup()}), QStringLiteral("Mutation"));
    layout->addWidget(d_->tabs, 1);
    connect(d_->tabs, &QTabWidget::currentChanged, this, [this](int i) { tabChanged(i); });
    // Messages from the fee tab go to the window's status line.
    connect(d_->cotisation, &fee::CotisationTab::statusMessage, this,
            [this](const QString &s) { showStatus(s); });
    connectFields();
    resize(1040, 720);
    applyStateRule();
}

TEditJoueurs::~TEditJoueurs() = default;

// The identity group without its title, three pairs per row, followed by the date of the last
// change, the results link, the three rankings and two hidden fields. The hidden fields still get
// widgets, so connectFields can read the activity list's current text.
ui::FormGroup TEditJoueurs::headerGroup()
{
    ui::FormGroup g = playerIdentityGroup();
    g.title.clear();
    g.pairs = 3;
    g.items << item("Date modification");
    // The link's target is never followed; activating it opens the results page built from the
    // licence.
    g.items << ui::FormItem{.beside = [this](QWidget *parent) -> QWidget * {
        auto *ranking =
            new QLabel(QStringLiteral("<a href=\"#\">Voir sa fiche de résultats FFBA</a>"), parent);
        ranking->setObjectName(QStringLiteral("Classement FFBA"));
        ranking->setTextFormat(Qt::RichText);
        ranking->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(ranking, &QLabel::linkActivated, this, [this] { openRanking(); });
        return ranking;
    }};
    g.items << item("Classement S") << item("Classement D") << item("Classement DM");
    // Kept on the record but not shown.
    for (const char *f : {"Poste joue", "Type activite"}) {
        g.items << item(f);
        g.items.last().hidden = true;
    }
    return g;
}

// The address fields sit in two columns, with both address lines and the mail spanning the row and
// the telephones starting a new line. The town gets the town chooser beside it and the mail a
// message button. Each telephone in kPhones then gets an erase button in whichever group holds it.
QList<ui::FormGroup> TEditJoueurs::addressGroups()
{
    ui::FormGroup address{{},
                          2,
                          {item("Adresse"), item("Adresse1"), item("Code postal"), item("Ville"),
                           item("Nepasenvoyer"), item("Tel"), item("Port"), item("Fax"), item("Mail")}};
    for (const char *f : {"Adresse", "Adresse1", "Mail"})
        address.item(QString::fromUtf8(f)).span = 2;
    address.item(QStringLiteral("Tel")).newLine = true;
    // The chooser's pointer is kept because eventFilter opens it from clicks in the postal code or
    // town fields.
    address.item(QStringLiteral("Ville")).beside = [this](QWidget *parent) {
        d_->villeButton = new exchange::ChoixVilleButton(d_->md, table(), QStringLiteral("Code postal"),
                                                         QStringLiteral("Ville"), parent);
        d_->villeButton->setObjectName(QStringLiteral("ChoixVille"));
        return d_->villeButton;
    };
    address.item(QStringLiteral("Mail")).beside = [this](QWidget *parent) {
        QToolButton *b = smallButton(QStringLiteral("@"), QStringLiteral("Envoyer un message"),
                                     QStringLiteral("EnvoiMail"), parent);
        connect(b, &QToolButton::clicked, this, [this] { openMail(); });
        return b;
    };
    ui::FormGroup notify{QStringLiteral("Personnes à prévenir"),
                         2,
                         {item("Nom prevenir 1", "Nom"), item("Tel prevenir 1", "Téléphone"),
                          item("Nom prevenir 2", "Nom"), item("Tel prevenir 2", "Téléphone")}};
    for (const char *phone : kPhones) {
        const QString field = QString::fromUtf8(phone);
        // Contact telephones belong to the notify group and the rest to the address group; item()
        // on the wrong group would not find the field.
        ui::FormGroup &g = field.startsWith(QStringLiteral("Tel prevenir")) ? notify : address;
        // The field is captured by value so each button erases its own number after the loop has
        // moved on.
        g.item(field).beside = [this, field](QWidget *parent) {
            QToolButton *b = smallButton(QStringLiteral("✕"), QStringLiteral("Effacer ce numéro"),
                                         QStringLiteral("Effacer ") + field, parent);
            connect(b, &QToolButton::clicked, this, [this, field] { erase(field); });
            return b;
        };
    }
    return {address, notify};
}

// The suspension tick carries its end date beside it. Each count starts a new line, with up and
// down arrows that step it by 1 within 0 and its top.
ui::FormGroup TEditJoueurs::sanctionsGroup()
{
    ui::FormGroup g{{}, 2, {item("Suspension")}};
    g.items[0].beside = [this](QWidget *parent) {
        // The date widget is made directly and packed beside the tick, so it takes no cell of its
        // own in the group's grid.
        return packed({form().makeWidget(item("Date suspension"), parent)}, parent);
    };
    for (const auto &c : kCounts) {
        const QString field = QString::fromUtf8(c.field);
        const int max = c.max;
        ui::FormItem count = item(c.field);
        count.newLine = true;
        // Field and top are copied into the lambdas because the loop's variables do not outlive
        // the loop.
        count.beside = [this, field, max](QWidget *parent) {
            QToolButton *up =
                smallButton(QString(), QStringLiteral("Ajouter 1"), field + QStringLiteral(" +"), parent);
            up->setArrowType(Qt::UpArrow);
            QToolButton *down =
                smallButton(QString(), QStringLiteral("Retirer 1"), field + QStringLiteral(" -"), parent);
            down->setArrowType(Qt::DownArrow);
            // The counts cannot be typed: the arrows are their way from the keyboard.
            up->setFocusPolicy(Qt::TabFocus);
            down->setFocusPolicy(Qt::TabFocus);
            connect(up, &QToolButton::clicked, this, [this, field, max] { step(field, 1, max); });
            connect(down, &QToolButton::clicked, this, [this, field, max] { step(field, -1, max); });
            return packed({up, down}, parent);
        };
        g.items << count;
    }
    return g;
}

// Built without a parent; adding it as a tab gives the tab widget ownership.
QWidget *TEditJoueurs::page(const QList<ui::FormGroup> &groups)
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    for (const ui::FormGroup &g : groups)
        v->addWidget(form().group(g, page));
    v->addStretch(1);
    return page;
}

// A panel of fixed width holds the photo label and, for when no photo is found, a help text and
// the expected file name; loadPhoto and clearPhoto switch between the two. The stretches above and
// below keep the content centred vertically.
QWidget *TEditJoueurs::photoPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanneauPhoto"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedWidth(170);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(4, 4, 4, 4);
    d_->photo = new QLabel(panel);
    d_->photo->setObjectName(QStringLiteral("Photo"));
    d_->photo->setAlignment(Qt::AlignCenter);
    d_->photo->setMinimumHeight(150);
    const auto note = [panel](const QString &name, const QString &style) {
        auto *l = new QLabel(panel);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(style);
        return l;
    };
    d_->photoHelp = note(QStringLiteral("AidePhoto"), QStringLiteral("color: #555; font-size: 8pt;"));
    d_->photoHelp->setText(
        QStringLiteral("Pour voir apparaitre sa photo, mettre celle-ci au format .JPG dans le "
                       "répertoire Photos du logiciel sous la forme"));
    d_->photoFile =
        note(QStringLiteral("NomFichierPhoto"), QStringLiteral("font-weight: bold; font-size: 8pt;"));
    pl->addStretch();
    pl->addWidget(d_->photo, 1);
    pl->addWidget(d_->photoHelp);
    pl->addWidget(d_->photoFile);
    pl->addStretch();
    return panel;
}

// The window's rules on the fields the form built.
void TEditJoueurs::connectFields()
{
    // Each get looks a widget up by field name, so this must run after every group has been built.
    ui::Form &f = form();
    d_->nom = f.get<ui::FieldLineEdit>(kNom);
    // The name is upper-cased as it is typed, keeping the cursor where it was: typing "dupont"
    // shows "DUPONT" with the cursor still at 6. setText does not emit textEdited, so the
    // upper-case value is written through the binding explicitly; already upper-case text is left
    // alone.
    connect(d_->nom, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int pos = d_->nom->cursorPosition();
        d_->nom->setText(upper);
        d_->nom->setCursorPosition(pos);
        d_->nom->binding().write(upper);
    });
    d_->prenom = f.get<ui::FieldLineEdit>(kPrenom);
    d_->naissance = f.get<ui::FieldDateEdit>(kNaissance);
    // Empty, its picker opens on a likely year; chosen or not, the category follows.
    d_->naissance->setPickerStart([this] { return birthDateStart(); });
    // Closing the picker recomputes the category even when the date was not changed.
    connect(d_->naissance, &ui::FieldDateEdit::pickerClosed, this, [this] { categoryTrigger(); });
    // The category is computed, never typed, so it is kept out of the tab order.
    f.widget(QStringLiteral("Categorie"))->setFocusPolicy(Qt::NoFocus);

    d_->sexe = f.get<ui::FieldComboBox>(QStringLiteral("Sexe"));
    // activated fires only on a user's choice, not on values set by code, so loading a record does
    // not recompute anything.
    connect(d_->sexe, &QComboBox::activated, this, [this] { sexeChanged(); });
    d_->activite = f.get<ui::FieldComboBox>(QStringLiteral("Type activite"));
    connect(d_->activite, &QComboBox::activated, this, [this] { activiteChanged(); });
    // The fee tab adjusts the fee, and the window shows or hides the educator's licence field.
    connect(f.get<ui::FieldCheckBox>(QStringLiteral("Educateur")), &QCheckBox::clicked, this,
            [this](bool on) {
                d_->cotisation->educateurToggled(on);
                applyStateRule();
            });
    connect(f.get<ui::FieldCheckBox>(QStringLiteral("Foot loisirs")), &QCheckBox::clicked, this,
            [this](bool on) { d_->cotisation->loisirsToggled(on); });

    // The town is chosen in the postal-code search, opened by a click on either field.
    d_->codePostal = f.get<ui::FieldLineEdit>(QStringLiteral("Code postal"));
    d_->ville = f.get<ui::FieldLineEdit>(QStringLiteral("Ville"));
    // Clicks in either field are caught by eventFilter and open the town search instead of placing
    // the cursor.
    for (ui::FieldLineEdit *e : {d_->codePostal, d_->ville}) {
        e->setCursor(Qt::PointingHandCursor);
        e->setToolTip(QStringLiteral("Cliquer pour choisir la ville"));
        e->installEventFilter(this);
    }
    d_->mail = f.get<ui::FieldLineEdit>(QStringLiteral("Mail"));
    // A double-click in the mail field opens a message, through eventFilter.
    d_->mail->installEventFilter(this);

    // The counts change only through their arrows, so they take no focus.
    for (const auto &c : kCounts) {
        auto *count = f.get<ui::FieldLineEdit>(QString::fromUtf8(c.field));
        count->setFocusPolicy(Qt::NoFocus);
        count->setMaximumWidth(70);
        count->setAlignment(Qt::AlignRight);
    }
    // The editor of sizes serves all six lists.
    for (const char *size : kSizes) {
        auto *box = f.get<ui::FieldComboBox>(QString::fromUtf8(size));
        // Sizes edited from one list are then refilled into the other five, so all six show the
        // same entries.
        connect(box, &ui::ChoiceComboBox::doubleClicked, this, [this, box] {
            for (const char *other : kSizes) {
                auto *o = form().get<ui::FieldComboBox>(QString::fromUtf8(other));
                if (o != box)
                    o->refill();
            }
        });
    }

    // The payer's default name before the navigator edits or posts.
    for (ui::NavButton b : {ui::NavButton::Edit, ui::NavButton::Post}) {
        // pressed fires before clicked, so the payer's default name is in place before the
        // navigator edits or posts.
        connect(navigator()->button(b), &QToolButton::pressed, this,
                [this] { d_->cotisation->applyPayerDefault(d_->prenom->text()); });
    }
    // After post or cancel, once the table has really left editing, the record is no longer new; a
    // failed post leaves the flag as it was.
    connect(navigator(), &ui::Navigator::clicked, this, [this](ui::NavButton b) {
        if ((b == ui::NavButton::Post || b == ui::NavButton::Cancel) && table() && !table()->isEditing())
            d_->newMode = false;
    });
}

// A birth date typed or chosen gives the category; the name, the photo's file.
void TEditJoueurs::fieldChanged(int index)
{
    // Picks the rule by field index. The birth date is skipped while a trigger is running, so the
    // category work started by startNew or categoryTrigger is not re-entered. The board and
    // educator ticks change which fields are shown.
    const Table *t = table();
    if (index == t->fieldIndex(kNaissance) && !d_->inTrigger)
        categoryTrigger();
    else if (index == t->fieldIndex(kNom) || index == t->fieldIndex(kPrenom))
        updatePhotoFileName();
    else if (index == t->fieldIndex(QStringLiteral("Date certificat")))
        tickCertificate();
    else if (index == t->fieldIndex(QStringLiteral("Membre bureau")) ||
             index == t->fieldIndex(QStringLiteral("Educateur")))
        applyStateRule();
}

// A certificate's date says it was received: the tick the lists read follows.
void TEditJoueurs::tickCertificate()
{
    // Only while editing, and only when a date is present and the tick is not yet set. Clearing
    // the date leaves the tick as it is, and an already set tick is not written again.
    Table *t = table();
    if (t->isEditing() && !t->asDate(QStringLiteral("Date certificat")).isNull() &&
        !t->asBool(QStringLiteral("Certificat")))
        t->setValue(QStringLiteral("Certificat"), true);
}

void TEditJoueurs::prepare()
{
    // Both hooks are placed each time the window is prepared. Before each post, the change date
    // becomes today and the name is upper-cased, which also covers a name set without typing. A
    // payer name left empty gets the first-name default. The fee tab is then opened in new or
    // existing mode, the first tab is shown, and the photo is cleared for a new record or loaded
    // for an existing one.
    placeHook(Table::Event::BeforePost, [this](Table &t) {
        t.setValue(QStringLiteral("Date modification"), QDate::currentDate());
        t.setValue(kNom, t.asString(kNom).toUpper());
        if (t.asString(QStringLiteral("Nom du payeur")).isEmpty())
            d_->cotisation->applyPayerDefault(d_->prenom->text());
    });
    placeHook(Table::Event::NewRecord, [this](Table &t) { newRecordDefaults(t); });
    d_->cotisation->opened(d_->newMode);
    d_->previousTab = 0;
    d_->tabs->setCurrentIndex(0);
    if (d_->newMode)
        clearPhoto();
    else
        loadPhoto();
}

// The list may be filtered: the filter is lifted and the same member found again by licence, name
// and first name. If that search fails, the table returns to the bookmark taken before. newMode is
// cleared both before and after the window is shown.
void TEditJoueurs::Affiche()
{
    d_->newMode = false;
    Table *t = table();
    if (t->isActive() && !t->isEmpty()) {
        // The list may be filtered: the member stays current once the whole table shows.
        const QVariantList key{t->value(kLicence), t->value(kNom), t->value(kPrenom)};
        const Table::Bookmark mark = t->bookmark();
        t->setFiltered(false);
        if (!t->locate(QStringLiteral("Num license;Nom;Prenom"), key))
            t->gotoBookmark(mark);
    }
    showOnCurrent();
    d_->newMode = false;
}

// newMode is true only while the window is shown on a new record.
void TEditJoueurs::AfficheNouveau()
{
    d_->newMode = true;
    showOnNew();
    d_->newMode = false;
}

// The account is the first of settings entries 1 to 5 whose trimmed text is not empty. If entry 1
// is blank and entry 2 is set, entry 2 is used, and if all are blank it stays empty. The rest puts
// plain defaults on the new record: ticks off except web publication, counts at 0, sizes and
// banking cleared, rankings "NC". A busy cursor shows while these values are written.
void TEditJoueurs::newRecordDefaults(Table &t)
{
    ui::BusyCursor wait;
    const data::Parametres &p = settings();
    const QDate today = QDate::currentDate();
    QString compte;
    for (int k = 1; k <= 5 && compte.isEmpty(); ++k)
        compte = p.compte[k].trimmed().isEmpty() ? QString() : p.compte[k];
    auto set = [&t](const char *field, const QVariant &v) { t.setValue(QString::fromUtf8(field), v); };
    set("Situation", QStringLiteral("ACTIF"));
    set("Sexe", QStringLiteral("Homme"));
    set("Date entree", today);
    set("Date modification", today);
    for (const char *f : {"Dette", "Avoir", "Membre bureau", "Reduction", "Demi tarif", "Nepasenvoyer"})
        set(f, false);
    set("Compte", compte);
    set("Cotisation", 0.0);
    set("Restant du", 0.0);
    for (const char *f : {"Paye", "Paye acc1", "Paye acc2", "Paye acc3", "Paye acc4", "Paye acc5", "Jeune",
                          "Certificat", "Survetement", "Autorisation parentale"})
        set(f, false);
    set("Autorisation publ Web", true);
    set("Surclassement", QStringLiteral("Aucun"));
    for (const char *f : {"Maillot", "Short", "Gants", "Chaussures", "Chaussettes"})
        set(f, false);
    for (const char *f : {"Taille maillot", "Taille short", "Taille gants", "Taille chaussette"})
        set(f, QVariant());
    for (const char *f : {"Mercredi", "Educateur", "Foot loisirs", "Loisirs2", "Loisirs3"})
        set(f, false);
    set("Equipe", QStringLiteral("xxxxxxxx"));
    set("Poste joue", QStringLiteral("Polyvalent"));
    set("Nom du payeur", QVariant());
    set("Dispo", QStringLiteral("Disponible"));
    set("Pied", QStringLiteral("Indifférent"));
    set("Banque", QVariant());
    for (const char *f : {"Etudiant", "Coupon sport", "Arbitre", "ArbitreDelegue", "Arbitre Table"})
        set(f, false);
    set("Nationalite", QStringLiteral("Française"));
    for (const char *f : {"Suspension", "Mutation", "Corpo"})
        set(f, false);
    for (const char *f : {"Nb matchs", "Nb jaunes", "Nb rouges"})
        set(f, 0);
    set("Type activite", QStringLiteral("COMPETITION"));
    for (const char *f : {"Classement S", "Classement D", "Classement DM"})
        set(f, QStringLiteral("NC"));
}

// Does nothing without an active table, or while a record is already being edited. A duplicate
// also needs a current record, and its name, address, telephones and contacts are read before the
// insert moves to a fresh record. inTrigger is held during the insert so fieldChanged does not
// compute a category while the values go in. The fee tab is then opened as new, the photo cleared,
// and focus given to the name on the first tab.
void TEditJoueurs::startNew(bool duplicate)
{
    Table *t = table();
    if (!t || !t->isActive() || t->isEditing())
        return;
    static const char *copied[] = {
        "Nom", "Adresse", "Adresse1",       "Code postal",    "Ville",          "Tel",           "Port",
        "Fax", "Mail",    "Nom prevenir 1", "Nom prevenir 2", "Tel prevenir 1", "Tel prevenir 2"};
    std::vector<QVariant> values;
    if (duplicate) {
        if (t->isEmpty())
            return;
        for (const char *f : copied)
            values.push_back(t->value(QString::fromUtf8(f)));
    }
    d_->newMode = true;
    d_->inTrigger = true;
    ui::attempt(this, [&] {
        if (duplicate) {
            t->insert();
            // values holds 13 entries taken in the order of copied, or none when not duplicating,
            // so the indexes match.
            for (size_t k = 0; k < values.size(); ++k)
                t->setValue(QString::fromUtf8(copied[k]), values[k]);
            // The payer is not copied; it gets its default from the first name when the record is
            // posted.
            t->setValue(QStringLiteral("Nom du payeur"), QVariant());
        } else {
            RecordWindow::newRecord();
        }
    });
    d_->inTrigger = false;
    d_->cotisation->opened(true);
    clearPhoto();
    d_->tabs->setCurrentIndex(0);
    d_->nom->setFocus();
    applyStateRule();
}

void TEditJoueurs::newRecord()
{
    startNew(false);
}

void TEditJoueurs::dupliquer()
{
    startNew(true);
}

// Any state change of the table can change which buttons and fields apply.
void TEditJoueurs::tableStateChanged(Table::State state)
{
    Q_UNUSED(state);
    applyStateRule();
}

// Duplicating and printing need a record while browsing, not while editing. The title and the
// educator's licence, by contrast, are shown whenever there is a record, including one being
// edited, if its board or educator tick is set.
void TEditJoueurs::applyStateRule()
{
    Table *t = table();
    const bool browsing = t && t->isActive() && !t->isEditing();
    const bool hasRecord = browsing && !t->isEmpty();
    d_->dupliquer->setEnabled(hasRecord);
    d_->atteste->setEnabled(hasRecord);
    d_->imprimer->setEnabled(hasRecord);
    const bool record = t && t->isActive() && (t->isEditing() || !t->isEmpty());
    form().setShown(QStringLiteral("Titre"), record && t->asBool(QStringLiteral("Membre bureau")));
    form().setShown(QStringLiteral("Num licence educateur"),
                    record && t->asBool(QStringLiteral("Educateur")));
    updatePhotoFileName();
}

// Hides the picture and shows the help and the expected file name instead; the photo key is
// cleared so the next load reads the file again.
void TEditJoueurs::clearPhoto()
{
    d_->photo->clear();
    d_->photo->hide();
    d_->photoName.clear();
    d_->photoHelp->show();
    d_->photoFile->show();
    updatePhotoFileName();
}

// Empty when there is no record; otherwise the file name the photo should have, derived from the
// name and first name.
void TEditJoueurs::updatePhotoFileName()
{
    Table *t = table();
    const bool record = t && t->isActive() && (t->isEditing() || !t->isEmpty());
    d_->photoFile->setText(record ? nomFichierPhoto(t->asString(kNom), t->asString(kPrenom)) : QString());
}

// The shown photo is keyed by first name plus name; a different member clears it before loading. A
// missing or unreadable file also ends with the panel cleared. A photo found is scaled to fit 160
// by 190 keeping its proportions, and it hides the help.
void TEditJoueurs::loadPhoto()
{
    Table *t = table();
    const bool record = t && t->isActive() && (t->isEditing() || !t->isEmpty());
    const QString nom = record ? t->asString(kNom) : QString();
    const QString prenom = record ? t->asString(kPrenom) : QString();
    if (prenom + nom != d_->photoName)
        clearPhoto();
    const QImage image = record ? chargePhoto(data::appFolders().photos(), nom, prenom) : QImage();
    if (image.isNull()) {
        clearPhoto();
        return;
    }
    d_->photo->setPixmap(
        QPixmap::fromImage(image.scaled(160, 190, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    d_->photoName = prenom + nom;
    d_->photo->show();
    d_->photoHelp->hide();
    d_->photoFile->hide();
}

// Callers use it before writing a value; a table already editing, or inactive, is left as it is.
void TEditJoueurs::ensureEditing()
{
    Table *t = table();
    if (t->isActive() && !t->isEditing())
        t->edit();
}

// The picker opens fifteen years back by default. When the categories give a probable birth year,
// the picker opens that many years back instead: a year 20 before the current one makes it 20.
// Adulthood is taken from the leisure, board or educator tick. A StoreError while reading the
// categories leaves the default.
QDate TEditJoueurs::birthDateStart()
{
    // Fifteen years back, unless the record already tells an age: an age
    // category, or the leisure, committee or coach tick of an adult.
    const Table *t = table();
    const QDate today = QDate::currentDate();
    int years = 15;
    try {
        const bool adulte = t->asBool(QStringLiteral("Foot loisirs")) ||
                            t->asBool(QStringLiteral("Membre bureau")) ||
                            t->asBool(QStringLiteral("Educateur"));
        if (const auto annee =
                anneeNaissanceProbable(litCategories(d_->md, d_->sexe->currentText()), settings(),
                                       t->asString(QStringLiteral("Categorie")), adulte))
            years = today.year() - *annee;
    } catch (const data::StoreError &) {
        // Categories unreadable: the usual start will do.
    }
    return today.addYears(-years);
}

// Returns when there is no valid birth date, or when already running. The paid tick, fee and
// remaining due are read before the new category is written. A paid member gets those read values
// written back; otherwise the fee tab recomputes them for the new category.
void TEditJoueurs::categoryTrigger()
{
    Table *t = table();
    const QDate naissance = t->isActive() ? t->asDate(kNaissance) : QDate();
    if (!naissance.isValid() || d_->inTrigger)
        return;
    d_->inTrigger = true;
    ui::attempt(this, [&] {
        ensureEditing();
        // A paid member keeps the fee and the remaining due the payments settled.
        const bool paye = t->asBool(QStringLiteral("Paye"));
        const QVariant cotisation = t->value(QStringLiteral("Cotisation"));
        const QVariant restant = t->value(QStringLiteral("Restant du"));
        const QString categorie = TrouveLaCategorie(d_->md, *t, settings(), d_->sexe->currentText(),
                                                    naissance.year(), d_->activite->currentText());
        t->setValue(QStringLiteral("Categorie"), categorie);
        if (paye) {
            t->setValue(QStringLiteral("Cotisation"), cotisation);
            t->setValue(QStringLiteral("Restant du"), restant);
        } else {
            d_->cotisation->categoryChanged();
        }
    });
    d_->inTrigger = false;
}

// Nothing is done without a birth date. A leisure member keeps the leisure category through
// activiteChanged; any other member gets the category recomputed and the remaining due updated.
void TEditJoueurs::sexeChanged()
{
    Table *t = table();
    if (!t->isActive() || !t->asDate(kNaissance).isValid())
        return;
    if (!t->asBool(QStringLiteral("Foot loisirs"))) {
        categoryTrigger();
        d_->cotisation->recomputeRemaining();
        return;
    }
    activiteChanged();
}

// Leisure applies when either the tick is set or the list says LOISIRS. It sets the activity and
// category, and sets the fee to the leisure price unless the fee is already paid. Other activities
// recompute the category; the remaining due is recomputed in both cases.
void TEditJoueurs::activiteChanged()
{
    Table *t = table();
    if (!t->isActive() || !t->asDate(kNaissance).isValid())
        return;
    const bool loisirs =
        t->asBool(QStringLiteral("Foot loisirs")) || d_->activite->currentText() == QStringLiteral("LOISIRS");
    ui::attempt(this, [&] {
        ensureEditing();
        if (!loisirs) {
            categoryTrigger();
        } else {
            t->setValue(QStringLiteral("Type activite"), QStringLiteral("LOISIRS"));
            t->setValue(QStringLiteral("Categorie"), QStringLiteral("Loisirs"));
            if (!t->asBool(QStringLiteral("Paye")))
                t->setValue(QStringLiteral("Cotisation"), settings().prixFootLoisirs.toDouble());
        }
        d_->cotisation->recomputeRemaining();
    });
}

// The fee tab needs a birth date to price the fee, so it is refused without one. Setting the index
// back emits currentChanged again, which switchingTab makes this method ignore.
void TEditJoueurs::tabChanged(int index)
{
    if (d_->switchingTab)
        return;
    Table *t = table();
    if (index == d_->cotisationIndex && t->isActive() && !t->asDate(kNaissance).isValid()) {
        ui::Messages::warning(kBirthWarning, this);
        d_->switchingTab = true;
        d_->tabs->setCurrentIndex(d_->previousTab);
        d_->switchingTab = false;
        return;
    }
    d_->previousTab = index;
}

// Clears the field to null, putting the table into edit mode first.
void TEditJoueurs::erase(const QString &field)
{
    ui::attempt(this, [&] {
        ensureEditing();
        table()->setValue(field, QVariant());
    });
}

// The value is clamped to 0 and the top: a count of 15 with a top of 15 stays 15 on +1, and
// nothing is written. A null count is written even when the clamped value equals what asInt reads,
// so it becomes a number.
void TEditJoueurs::step(const QString &field, int delta, int max)
{
    Table *t = table();
    if (!t->isActive() || (!t->isEditing() && t->isEmpty()))
        return;
    const qint64 value = std::clamp<qint64>(t->asInt(field) + delta, 0, max);
    if (value == t->asInt(field) && !t->isNull(field))
        return;
    ui::attempt(this, [&] {
        ensureEditing();
        t->setValue(field, value);
    });
}

// Nothing happens for a blank address; otherwise a new message to it opens with an empty subject
// and body.
void TEditJoueurs::openMail()
{
    const QString mail =
        table()->isActive() ? table()->asString(QStringLiteral("Mail")).trimmed() : QString();
    if (mail.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + mail + QStringLiteral("?subject=&body=")));
}

// The licence is passed as the "licence" query item. The busy cursor lasts only while the system
// launches the page; a launch that fails is reported as no Internet connection.
void TEditJoueurs::openRanking()
{
    const QString licence = table()->isActive() ? table()->asString(kLicence).trimmed() : QString();
    if (licence.isEmpty())
        return;
    QUrl url(kRankingPage);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("licence"), licence);
    url.setQuery(query);
    bool opened = false;
    {
        ui::BusyCursor wait;
        opened = QDesktopServices::openUrl(url);
    }
    if (!opened)
        ui::Messages::information(
            QStringLiteral(
                "Vous n'êtes pas connecté à Internet\r Connectez-vous pour pouvoir consulter son classement"),
            this);
}

// The photo is read again from its file only when the window currently shows one, so the sheet has
// a photo exactly when the window does.
void TEditJoueurs::printSheet()
{
    Table *t = table();
    if (!t->isActive() || t->isEmpty())
        return;
    QImage photo;
    if (!d_->photo->pixmap().isNull())
        photo = chargePhoto(data::appFolders().photos(), t->asString(kNom), t->asString(kPrenom));
    auto report = makeTQEditJoueur(*t, photo);
    core::report::printReport(*report, settings(), this);
}

// The payment check comes first and its reason is shown instead of printing. The logo is read from
// the first row of the Param table; a StoreError there or while printing is reported and nothing
// more is done.
void TEditJoueurs::printAttestation()
{
    Table *t = table();
    if (!t->isActive() || t->isEmpty())
        return;
    if (const QString refusal = attestationRefusal(*t); !refusal.isEmpty()) {
        ui::Messages::warning(refusal, this);
        return;
    }
    QImage logo;
    try {
        data::OpenedTable param(d_->md.table(QStringLiteral("Param")));
        param->first();
        logo = QImage::fromData(param->asBytes(QStringLiteral("Logo")));
        auto report = makeTQAttestation(*t, logo);
        core::report::printReport(*report, settings(), this);
    } catch (const data::StoreError &e) {
        ui::Messages::error(e.message(), this);
    }
}

// The hooks are removed before the cleanup below. When browsing a record, the fee tab is told the
// window is quitting, and a title kept by a non-board member is cleared and posted. If that fails
// with the table still editing, the edit is cancelled so the window does not close on a pending
// change. The fee tab is then closed and the first tab shown again before the base window quits.
void TEditJoueurs::quit()
{
    Table *t = table();
    removeHooks();
    if (t && t->isActive() && !t->isEditing() && !t->isEmpty()) {
        d_->cotisation->quitting();
        const bool done = ui::attempt(this, [&] {
            if (!t->asBool(QStringLiteral("Membre bureau")) &&
                !t->asString(QStringLiteral("Titre")).isEmpty()) {
                t->edit();
                t->setValue(QStringLiteral("Titre"), QVariant());
                t->post();
            }
        });
        if (!done && t->isEditing())
            t->cancel();
    }
    d_->cotisation->closed();
    d_->tabs->setCurrentIndex(0);
    RecordWindow::quit();
}

// A single press in the postal code or town opens the town search and is consumed, so the field
// does not take it. A double-click in the mail field opens a message; every other event goes on to
// the base window.
bool TEditJoueurs::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    if ((watched == d_->codePostal || watched == d_->ville) && press) {
        d_->villeButton->choisir();
        return true;
    }
    if (watched == d_->mail && dbl) {
        openMail();
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

} // namespace corvane::members
