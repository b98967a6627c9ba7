/*
 * Builds the settings window on the "Param" table. Seven tabs of field-bound editors are
 * registered in controls_ under their field names; the reference-list combos are also kept in
 * lists_. The dossier rules live in a DossierRulesPage and are stored apart from the record.
 * prepare must run before use: it binds the lists to their tables, opens the table at its first
 * record, and places hooks. Those hooks snapshot account names on edit; on post they check
 * accounts and bank details, rename accounts and write the rules; on cancel they reload the stored
 * rules. quit and reject also check the accounts before the window closes.
 */
#include "core/params/TParamForm.h"

#include "core/params/DossierRulesPage.h"
#include "core/params/ParamLogic.h"
#include "core/params/ParamWidgets.h"
#include "core/params/TownFinder.h"
#include "core/params/WizardPages.h"
#include "data/BankDetails.h"
#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/ReglesDossier.h"
#include "data/StoreError.h"
#include "ui/Dialogs.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::core {

using data::Table;

TParamForm::TParamForm(data::ModuleData &md, QWidget *parent)
    : RecordWindow(md.table(QStringLiteral("Param")), parent)
    , md_(md)
    , tabs_(new QTabWidget(body()))
{
    setWindowTitle(QStringLiteral("Paramètrage de Corvane"));
    setObjectName(QStringLiteral("ParamForm"));
    setHelpContext(16);
    // Only Post and Cancel stay on the navigator; the Post button is relabelled "Sauver".
    navigator()->setVisibleButtons(ui::NavButton::Post | ui::NavButton::Cancel);
    navigator()->setHint(ui::NavButton::Post, QStringLiteral("Enregistrer les modifications"));
    navigator()->setHint(ui::NavButton::Cancel, QStringLiteral("Annuler les modifications"));
    navigator()->button(ui::NavButton::Post)->setText(QStringLiteral("Sauver"));
    // No new record is offered: the window works on the table's first record, opened in prepare.
    newButton()->hide();

    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(tabs_);
    tabs_->addTab(buildClub(), QStringLiteral("Caractéristiques du club"));
    tabs_->addTab(buildLigue(), QStringLiteral("Ligue, Comité"));
    tabs_->addTab(buildImpression(), QStringLiteral("Impression, Sauvegarde"));
    // The Comptes tab index is kept so that accountsAccepted and bankAccepted can bring that tab
    // forward when they refuse a save.
    comptesTab_ = tabs_->addTab(buildComptes(), QStringLiteral("Comptes"));
    tabs_->addTab(buildCotisations(), QStringLiteral("Cotisations"));
    tabs_->addTab(buildLicences(), QStringLiteral("Bordereaux de licence Fédération"));
    tabs_->addTab(buildDossiers(), QStringLiteral("Dossiers des licenciés"));
    resize(900, 640);
}

QAbstractButton *TParamForm::button(const QString &name) const
{
    // Finds buttons by the object names given through namedButton, such as "EffacerTel" or "Mail"
    // plus a contact suffix.
    return findChild<QAbstractButton *>(name);
}

QAbstractButton *TParamForm::namedButton(QAbstractButton *b, const QString &name)
{
    b->setObjectName(name);
    return b;
}

QWidget *TParamForm::lineEdit(const QString &field)
{
    auto *e = new ui::FieldLineEdit(table(), field);
    e->setObjectName(field);
    // Non-text fields are capped at 120 pixels wide.
    if (table()->definition().field(field).type == data::FieldType::Text)
        e->setInputFilter(ui::InputFilter::NoSemicolon); // it would split the export files' fields
    else
        e->setMaximumWidth(120);
    // Registers the editor under its field name, so control() can find it later to give it focus.
    controls_.insert(field, e);
    return e;
}

QWidget *TParamForm::withEraser(const QString &field, const QString &name, const QString &hint)
{
    auto *box = new QWidget;
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto *edit = static_cast<ui::FieldLineEdit *>(lineEdit(field));
    auto *erase = new QToolButton(box);
    erase->setText(QStringLiteral("Effacer"));
    erase->setToolTip(hint);
    erase->setFocusPolicy(Qt::NoFocus);
    namedButton(erase, name);
    // Only a field that has a value is cleared, so clicking on an empty field writes nothing.
    connect(erase, &QToolButton::clicked, this, [edit] {
        if (!edit->binding().value().toString().isEmpty())
            edit->binding().write(QVariant());
    });
    h->addWidget(edit, 1);
    h->addWidget(erase);
    return box;
}

QWidget *TParamForm::withTownFinder(const QString &codeField, const QString &villeField, const QString &name)
{
    auto *code = static_cast<ui::FieldLineEdit *>(lineEdit(codeField));
    // The postal code is read-only: it changes only through the town finder, which writes code and
    // town together.
    code->setReadOnly(true);
    // The row's button calls chooseTown with the same pair of fields.
    return townRow(code, lineEdit(villeField), name,
                   [this, codeField, villeField] { chooseTown(codeField, villeField); });
}

void TParamForm::chooseTown(const QString &codeField, const QString &villeField)
{
    // Nothing happens while the table is closed.
    if (!table()->isActive())
        return;
    // The search starts from the town currently stored.
    const auto town = findTown(this, table()->asString(villeField));
    // The same town again changes nothing: the record is not put into
    // editing, so "&Quitter" stays available.
    if (!town ||
        (town->codePostal == table()->asString(codeField) && town->ville == table()->asString(villeField)))
        return;
    try {
        // The record is put into editing only when a different town was picked.
        if (!table()->isEditing())
            table()->edit();
        table()->setValue(codeField, town->codePostal);
        table()->setValue(villeField, town->ville);
    } catch (const data::Aborted &) {
    } catch (const data::StoreError &e) {
        ui::Messages::error(e.message(), this);
    }
}

QWidget *TParamForm::buildClub()
{
    auto *page = new QWidget;
    auto *h = new QHBoxLayout(page);
    auto *left = new QWidget(page);
    QFormLayout *f = paramForm(left);
    f->addRow(QStringLiteral("Nom du club"), lineEdit(QStringLiteral("Proprietaire")));
    auto *titre = new ui::FieldComboBox(table(), QStringLiteral("Titre signataire"));
    titre->setObjectName(QStringLiteral("Titre signataire"));
    // Added to lists_ so that prepare binds it to the "Titres" table along with its fixed entries.
    controls_.insert(titre->objectName(), titre);
    lists_ << titre;
    f->addRow(QStringLiteral("Titre du signataire de l'attestation de paiement"), titre);

    auto *adresse = new QGroupBox(QStringLiteral("Adresse du club"), left);
    QFormLayout *af = paramForm(adresse);
    af->addRow(QStringLiteral("Adresse"), lineEdit(QStringLiteral("Adresse1")));
    af->addRow(QString(), lineEdit(QStringLiteral("Adresse2")));
    af->addRow(
        QStringLiteral("Code postal"),
        withTownFinder(QStringLiteral("Code postal"), QStringLiteral("Ville"), QStringLiteral("VilleClub")));
    f->addRow(adresse);

    f->addRow(QStringLiteral("Téléphone"), withEraser(QStringLiteral("Tel"), QStringLiteral("EffacerTel"),
                                                      QStringLiteral("Effacer N° téléphone")));
    f->addRow(QStringLiteral("Portable"), withEraser(QStringLiteral("Port"), QStringLiteral("EffacerPort"),
                                                     QStringLiteral("Effacer N° portable")));
    f->addRow(QStringLiteral("Fax"), withEraser(QStringLiteral("Fax"), QStringLiteral("EffacerFax"),
                                                QStringLiteral("Effacer N° Fax")));
    f->addRow(QStringLiteral("Mail"), lineEdit(QStringLiteral("Mail")));
    f->addRow(QStringLiteral("Gymnase principal"), lineEdit(QStringLiteral("Stade")));
    auto *dep = new ui::FieldComboBox(table(), QStringLiteral("Departement"));
    dep->setObjectName(QStringLiteral("Departement"));
    dep->setItems(departements());
    dep->setMaximumWidth(90);
    controls_.insert(dep->objectName(), dep);
    f->addRow(QStringLiteral("Département"), dep);
    f->addRow(QStringLiteral("Sigle du club (FFBA)"), lineEdit(QStringLiteral("Sigle club")));
    f->addRow(QStringLiteral("N° d'agrément DDJS"), lineEdit(QStringLiteral("Num agrement DDJS")));
    f->addRow(QStringLiteral("N° d'affiliation FFBA"), lineEdit(QStringLiteral("Num affiliation DDJS")));
    h->addWidget(left, 3);

    // Keeps the picture in logo_ and filters its events, so that a left click loads an image (see
    // eventFilter).
    auto picture = [this](QGroupBox *group) {
        logo_ = new ui::FieldPicture(table(), QStringLiteral("Logo"), group);
        logo_->setMinimumSize(160, 160);
        logo_->setCursor(Qt::PointingHandCursor);
        logo_->setToolTip(QStringLiteral("Cliquez pour charger une image"));
        logo_->installEventFilter(this);
        controls_.insert(QStringLiteral("Logo"), logo_);
        return logo_;
    };
    QGroupBox *logos = logoGroup(
        page, picture, [this] { loadLogo(); }, [this] { logo_->clearPicture(); });
    h->addWidget(logos, 1, Qt::AlignTop);
    return page;
}

void TParamForm::loadLogo()
{
    const QString path =
        ui::Dialogs::openFile(QStringLiteral("Charger une image"), QString(), pictureFilter(), this);
    // A cancelled dialog returns an empty path and leaves the picture unchanged.
    if (path.isEmpty())
        return;
    // A file that cannot be read as an image leaves the current picture in place and is reported
    // with its native path.
    if (!logo_->loadFromFile(path))
        ui::Messages::errorYes(QStringLiteral("Le fichier « %1 » ne peut pas être lu comme une image.")
                                   .arg(QDir::toNativeSeparators(path)),
                               this);
}

QWidget *TParamForm::buildLigue()
{
    ContactEditors editors;
    // The list table's name is stored as a "listTable" property, which prepare reads to bind the
    // combo.
    editors.name = [this](const QString &field, const QString &listTable) {
        auto *nom = new ui::FieldComboBox(table(), field);
        nom->setObjectName(field);
        controls_.insert(field, nom);
        lists_ << nom;
        nom->setProperty("listTable", listTable);
        return nom;
    };
    editors.text = [this](const QString &field) { return lineEdit(field); };
    editors.phone = [this](const QString &field, const QString &eraserName, const QString &eraserHint) {
        return withEraser(field, eraserName, eraserHint);
    };
    editors.mail = [this](const QString &field, const QString &who) {
        auto *mailBox = new QWidget;
        auto *mh = new QHBoxLayout(mailBox);
        mh->setContentsMargins(0, 0, 0, 0);
        auto *mail = static_cast<ui::FieldLineEdit *>(lineEdit(field));
        auto *send = new QToolButton(mailBox);
        send->setIcon(ui::icon(ui::Icon::Mail));
        send->setToolTip(QStringLiteral("Envoyer un message à cette adresse"));
        send->setFocusPolicy(Qt::NoFocus);
        namedButton(send, QStringLiteral("Mail") + who);
        // The address is read when the button is clicked, not when it is built. The mail client
        // opens only for a valid mailto URL.
        connect(send, &QToolButton::clicked, this, [mail] {
            const QUrl url = mailtoUrl(mail->binding().value().toString());
            if (url.isValid())
                QDesktopServices::openUrl(url);
        });
        mh->addWidget(mail, 1);
        mh->addWidget(send);
        return mailBox;
    };
    editors.town = [this](const QString &codeField, const QString &villeField, const QString &who) {
        // Each contact's town button is named "Ville" plus the contact suffix, so each one can be
        // told apart.
        return withTownFinder(codeField, villeField, QStringLiteral("Ville") + who);
    };
    return leagueContactsPage(editors);
}

QWidget *TParamForm::buildImpression()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *impression = new QGroupBox(QStringLiteral("Impression"), page);
    QFormLayout *f = paramForm(impression);
    // From 1 to 5 copies, in steps of 1.
    auto *nombre = new FieldSpinBox(table(), QStringLiteral("Nombre"), 1, 5, 1);
    nombre->setObjectName(QStringLiteral("Nombre"));
    controls_.insert(nombre->objectName(), nombre);
    f->addRow(QStringLiteral("Nombre d'exemplaire à l'impression"), nombre);
    auto *preview = new ui::FieldCheckBox(table(), QStringLiteral("Previsualisation"),
                                          QStringLiteral("Prévisualisation"));
    preview->setObjectName(QStringLiteral("Previsualisation"));
    controls_.insert(preview->objectName(), preview);
    f->addRow(QString(), preview);
    v->addWidget(impression);

    auto *sauvegarde = new QGroupBox(QStringLiteral("Sauvegarde"), page);
    QFormLayout *sf = paramForm(sauvegarde);
    // From 1 to 15 days, matching the label placed beside it.
    auto *delai = new FieldSpinBox(table(), QStringLiteral("Delai sauvegarde"), 1, 15, 1);
    delai->setObjectName(QStringLiteral("Delai sauvegarde"));
    controls_.insert(delai->objectName(), delai);
    auto *row = new QWidget(sauvegarde);
    auto *rh = new QHBoxLayout(row);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->addWidget(delai);
    rh->addWidget(new QLabel(QStringLiteral("(1 à 15 jours)"), row));
    rh->addStretch();
    sf->addRow(QStringLiteral("Nombre de jours maximum avant alerte de sauvegarde"), row);
    v->addWidget(sauvegarde);
    v->addStretch();
    return page;
}

QWidget *TParamForm::buildComptes()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *g = new QGridLayout;
    accountGrid(g, page);
    // Five accounts, on grid rows 1 to 5. Each row holds the number, name, bank list and cash tick
    // in columns 1 to 4.
    for (int k = 1; k <= 5; ++k) {
        g->addWidget(lineEdit(QStringLiteral("N° de compte%1").arg(k)), k, 1);
        g->addWidget(lineEdit(QStringLiteral("Compte %1").arg(k)), k, 2);
        auto *banque = new ui::FieldComboBox(table(), QStringLiteral("Banque compte %1").arg(k));
        banque->setObjectName(QStringLiteral("Banque compte %1").arg(k));
        banque->setProperty("listTable", QStringLiteral("NomBanque"));
        controls_.insert(banque->objectName(), banque);
        lists_ << banque;
        g->addWidget(banque, k, 3);
        auto *cash = new ui::FieldCheckBox(table(), QStringLiteral("Typecompte%1").arg(k), QString());
        cash->setObjectName(QStringLiteral("Typecompte%1").arg(k));
        controls_.insert(cash->objectName(), cash);
        g->addWidget(cash, k, 4, Qt::AlignCenter);
    }
    v->addLayout(g);
    // The club's own account, printed as a payment code on the reminders.
    auto *banque =
        new QGroupBox(QStringLiteral("Coordonnées bancaires du club (code de paiement des relances)"), page);
    QFormLayout *bf = paramForm(banque);
    bf->addRow(QStringLiteral("IBAN"), lineEdit(QStringLiteral("IBAN")));
    bf->addRow(QStringLiteral("BIC"), lineEdit(QStringLiteral("BIC")));
    v->addWidget(banque);
    v->addStretch();
    return page;
}

QWidget *TParamForm::buildCotisations()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    saison_ = boldLabel(QString(), page);
    saison_->setObjectName(QStringLiteral("SaisonTXT"));
    saison_->setAlignment(Qt::AlignCenter);
    v->addWidget(saison_);

    auto *competitions = new QGroupBox(QStringLiteral("Compétitions"), page);
    auto *g = new QGridLayout(competitions);
    // One amount editor per category field named with the "Prix " prefix, built through lineEdit
    // so it is registered like the others.
    amountGrid(g, competitions, categoryAmounts(md_, QStringLiteral("Prix ")),
               [this](const QString &field) { return lineEdit(field); });
    v->addWidget(competitions);

    auto *autres = new QWidget(page);
    auto *ag = new QGridLayout(autres);
    ag->setContentsMargins(0, 0, 0, 0);
    ag->addWidget(new QLabel(QStringLiteral("Cotisation éducateurs\nou dirigeants"), autres), 0, 0);
    ag->addWidget(lineEdit(QStringLiteral("Prix éducateurs")), 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Cotisation Loisirs"), autres), 0, 2);
    ag->addWidget(lineEdit(QStringLiteral("Prix Foot Loisirs")), 0, 3);
    ag->setColumnMinimumWidth(2, 160);
    ag->setColumnStretch(4, 1);
    v->addWidget(autres);

    auto *reductions = new QGroupBox(QStringLiteral("Réductions"), page);
    QFormLayout *rf = paramForm(reductions);
    // Both percentages run from 0 to 100 in steps of 5.
    for (const auto &[field, label] :
         {std::pair{QStringLiteral("Pourcentage bureau"),
                    QStringLiteral("Réduction accordée aux membres du Bureau (en %)")},
          std::pair{QStringLiteral("Pourcentage etudiant"),
                    QStringLiteral("Réduction accordée aux étudiants (en %)")}}) {
        auto *spin = new FieldSpinBox(table(), field, 0, 100, 5);
        spin->setObjectName(field);
        controls_.insert(field, spin);
        rf->addRow(label, spin);
    }
    rf->addRow(QStringLiteral("Réduction famille"), lineEdit(QStringLiteral("Reduction")));
    v->addWidget(reductions);
    v->addStretch();
    return page;
}

QWidget *TParamForm::buildLicences()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(boldLabel(QStringLiteral("Montants reversés à la Fédération par type de licence"), page));
    auto *g = new QGridLayout;
    amountGrid(g, page, categoryAmounts(md_, QStringLiteral("Prix licence ")),
               [this](const QString &field) { return lineEdit(field); });
    const std::pair<const char *, const char *> others[] = {{"Prix licence Educateurs", "Licence Educateurs"},
                                                            {"Prix licence Dirigeants", "Licence Dirigeants"},
                                                            {"Prix licence Foot Loisirs", "Licence Loisirs"}};
    // The three other licences take grid rows 8 to 10, in columns 0 and 1.
    int row = 8;
    for (const auto &[field, label] : others) {
        auto *l = new QLabel(QString::fromUtf8(label), page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, row, 0);
        g->addWidget(lineEdit(QString::fromUtf8(field)), row, 1);
        ++row;
    }
    v->addLayout(g);
    auto *note =
        new QLabel(QStringLiteral("A titre indicatif pour l'instant, une procédure automatique de génération "
                                  "de bordereau de licence pourra être mise en place éventuellement dans les "
                                  "versions prochaines du logiciel"),
                   page);
    note->setWordWrap(true);
    v->addWidget(note);
    v->addStretch();
    return page;
}

QWidget *TParamForm::buildDossiers()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(boldLabel(
        QStringLiteral("Pièces demandées dans le dossier de chaque licencié, par catégorie d'âge"), page));
    auto *avertissement = new QLabel(data::avertissementRegles(), page);
    avertissement->setObjectName(QStringLiteral("AvertissementRegles"));
    avertissement->setWordWrap(true);
    v->addWidget(avertissement);
    rules_ = new DossierRulesPage(page);
    // Any rule change puts the record into editing, so the rules can be saved or cancelled
    // together with the record.
    connect(rules_, &DossierRulesPage::changed, this, [this] { rulesChanged(); });
    v->addWidget(rules_, 1);
    auto *depart = new QPushButton(QStringLiteral("Reprendre les &règles de départ"), page);
    depart->setObjectName(QStringLiteral("ReglesDepart"));
    connect(depart, &QPushButton::clicked, this, [this] {
        // Reloads the starting rules. setRules does not emit changed(), so rulesChanged is called
        // directly to put the record into editing.
        rules_->setRules(data::reglesParCategorie(md_, true));
        rulesChanged();
    });
    auto *h = new QHBoxLayout;
    h->addWidget(depart);
    h->addStretch();
    v->addLayout(h);
    return page;
}

// A rule changed puts the settings in editing: "Sauver" keeps the rules with
// them, "Annuler" brings the stored ones back.
void TParamForm::rulesChanged()
{
    // Does nothing when the table is closed or already in editing.
    if (table()->isActive() && !table()->isEditing()) {
        try {
            table()->edit();
        } catch (const data::Aborted &) {
        } catch (const data::StoreError &e) {
            ui::Messages::error(e.message(), this);
        }
    }
}

void TParamForm::prepare()
{
    for (ui::FieldComboBox *list : lists_) {
        // The signatory list is bound to "Titres" and also given an empty entry, "Président" and
        // "Trésorier". Every other list gets only an empty entry beside the table named by its
        // "listTable" property.
        if (list->objectName() == QLatin1String("Titre signataire"))
            list->setReferenceTable(md_.table(QStringLiteral("Titres")),
                                    {QString(), QStringLiteral("Président"), QStringLiteral("Trésorier")});
        else
            list->setReferenceTable(md_.table(list->property("listTable").toString()), {QString()});
    }
    const data::Parametres &p = md_.parametres();
    // The season heading comes from the stored parametres, not from the record being edited.
    saison_->setText(p.proprietaire + QStringLiteral("  -  Saison: ") + p.saison);
    // The editors show the first record once the table is open.
    table()->open();
    table()->first();
    // The rule is kept on every save, not only when leaving, so that no
    // stored settings break it.
    placeHook(Table::Event::BeforeEdit, [this](Table &t) { accountsBeforeEdit_ = storedAccountNames(t); });
    placeHook(Table::Event::BeforePost, [this](Table &t) {
        // Either check failing throws Aborted, which stops the post; the check itself has already
        // moved to the Comptes tab and shown its message.
        if (!accountsAccepted() || !bankAccepted())
            throw data::Aborted();
        // In the post's transaction: the settings and the records naming a
        // renamed account are saved together or not at all.
        if (t.state() == Table::State::Edit)
            renameAccounts(md_, accountsBeforeEdit_, storedAccountNames(t));
        // The rules are written on every post, in the same post as the record.
        data::ecritReglesDossier(md_.session(), rules_->rules());
    });
    placeHook(Table::Event::AfterCancel,
              [this](Table &) { rules_->setRules(data::reglesParCategorie(md_)); });
    // The grid is filled once here; it is refilled only by a cancel or "Reprendre les règles de
    // départ".
    rules_->setRules(data::reglesParCategorie(md_));
}

bool TParamForm::accountsAccepted()
{
    AccountRows rows;
    // Row index k reads the fields numbered k + 1, so rows 0 to 4 cover "Compte 1" to "Compte 5".
    for (int k = 0; k < 5; ++k)
        rows[k] = {table()->asString(QStringLiteral("Compte %1").arg(k + 1)),
                   table()->asBool(QStringLiteral("Typecompte%1").arg(k + 1))};
    const AccountProblem p = checkParamAccounts(rows);
    if (p.ok())
        return true;
    tabs_->setCurrentIndex(comptesTab_);
    // A cash tick with no account name gets a warning and focus on that account's name field;
    // p.account is the 1-based number used in the field name. Every other problem is shown as an
    // error.
    if (p.kind == AccountProblem::Kind::CashWithoutName) {
        if (QWidget *name = control(QStringLiteral("Compte %1").arg(p.account)))
            name->setFocus();
        ui::Messages::warningYes(p.message, this);
    } else {
        ui::Messages::errorYes(p.message, this);
    }
    return false;
}

bool TParamForm::bankAccepted()
{
    // IBAN is checked before BIC, and an empty message means the value passed. Only the first
    // failure is reported, with focus on its field.
    for (const auto &[field, check] : {std::pair{QStringLiteral("IBAN"), &data::ibanErreur},
                                       std::pair{QStringLiteral("BIC"), &data::bicErreur}}) {
        const QString problem = check(table()->asString(field));
        if (problem.isEmpty())
            continue;
        tabs_->setCurrentIndex(comptesTab_);
        if (QWidget *edit = control(field))
            edit->setFocus();
        ui::Messages::errorYes(problem, this);
        return false;
    }
    return true;
}

void TParamForm::quit()
{
    // Accounts are checked only when leaving outside editing; a refusal keeps the window open.
    // While editing, the call goes straight to RecordWindow::quit.
    if (table()->isActive() && !table()->isEditing()) {
        if (!accountsAccepted())
            return;
        // The table is closed before the base class quits.
        table()->close();
    }
    RecordWindow::quit();
}

void TParamForm::reject()
{
    // Goes through the quit button when it is enabled, so the same checks as a click apply.
    // Otherwise the pending-edit warning is shown and the window stays.
    if (quitButton()->isEnabled())
        quitButton()->click();
    else
        ui::Messages::warningYes(PendingEditWarning, this);
}

bool TParamForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the picture loads one, as "Charger une image" does.
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        loadLogo();
        // The release is consumed, so the picture does not handle it as well.
        return true;
    }
    return RecordWindow::eventFilter(watched, event);
}

void TParamForm::Affiche()
{
    // Shows the window without loading data; prepare sets up the table and hooks.
    showOnCurrent();
}

} // namespace corvane::core
