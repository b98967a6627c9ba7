/*
 * A dialog that gathers the values for a run of periodic receipts or expenses and hands them to
 * the generator. Its value record comes from periodicValues rather than a stored table. The
 * constructor builds the form: a kind box of two radio buttons, a count spin box, and the field
 * groups. It then fills the reference lists and sets the category and account choices. kindChosen
 * shows or hides the payer field for the chosen kind. Generer turns the widgets and values into a
 * PeriodicRequest through request(), checks it, then runs generatePeriodic under ui::attempt.
 */
#include "finances/ui/PeriodicWindow.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/Ledger.h"
#include "finances/ui/TransferWindow.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace corvane::finances {

namespace {

// Field names shared by the table definition below and the form groups; values() and form() find
// each field by these strings.
const QString Periodicite = QStringLiteral("Periodicite");
const QString Activite = QStringLiteral("Activite");
const QString NumCheque = QStringLiteral("Num cheque");
const QString Commentaire = QStringLiteral("Commentaire");
const QString Justificatif = QStringLiteral("Justificatif");
const QString Banque = QStringLiteral("Banque");
// Background used for the bank field, set on both the Base and Button palette roles in the
// constructor.
const QColor MoneyGreen(192, 220, 192);

// The dialog's in-memory value record. The number after each text field is its length, for example
// 65 characters for the operation's libellé.
data::TableDef periodicValues()
{
    using namespace periodic;
    return data::TableBuilder(QStringLiteral("Periodique"))
        .text(Periodicite, 20)
        .label(QStringLiteral("Périodicité"))
        .date(Start)
        .label(QStringLiteral("Date de début"))
        .money(Amount)
        .text(Libelle, 65)
        .label(QStringLiteral("Libellé de l'opération"))
        .noSemicolon()
        .text(Poste, 50)
        .label(QStringLiteral("Poste d'affectation"))
        .text(Compte, 25)
        .text(Activite, 50)
        .label(QStringLiteral("Activité"))
        .text(NumCheque, 10)
        .label(QStringLiteral("N° de chèque"))
        .noSemicolon()
        .text(Commentaire, 50)
        .label(QStringLiteral("Commentaire éventuel"))
        .noSemicolon()
        .boolean(Justificatif)
        .text(Payer, 50)
        .noSemicolon()
        .text(Banque, 30);
}

// Passed as the .make factory for Poste and Compte, so these fields get a FieldComboBox; their
// items are set after construction from module data, not from a reference table.
QWidget *makeChoice(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::FieldComboBox(table, field, parent);
}

} // namespace

TEditPeriodique::TEditPeriodique(data::ModuleData &md, QWidget *parent)
    : ValueDialog(md, periodicValues(), parent)
    , md_(md)
{
    using namespace periodic;
    setWindowTitle(QStringLiteral("Génération d'écritures périodiques"));
    setHelpContext(494);

    auto *kindBox = new QGroupBox(QStringLiteral("Type d'écritures générées"), this);
    // The kind box and the count box are not fields of the value record; their object names carry
    // periodic::Kind and periodic::Count, the names a refusal can point to in Generer.
    kindBox->setObjectName(Kind);
    auto *kindRow = new QHBoxLayout(kindBox);
    depenses_ = new QRadioButton(QStringLiteral("&Dépenses"), kindBox);
    recettes_ = new QRadioButton(QStringLiteral("&Recettes"), kindBox);
    auto *kinds = new QButtonGroup(kindBox);
    kinds->addButton(depenses_);
    kinds->addButton(recettes_);
    kindRow->addWidget(depenses_);
    kindRow->addWidget(recettes_);
    kindRow->addStretch(1);
    addPanel(kindBox);
    // Neither button starts checked, so request() sets no kind until the user clicks one.
    connect(kinds, &QButtonGroup::buttonClicked, this, [this] { kindChosen(); });

    auto *countPanel = new QWidget(this);
    auto *countRow = new QFormLayout(countPanel);
    countRow->setContentsMargins(0, 0, 0, 0);
    mensualites_ = new QSpinBox(countPanel);
    mensualites_->setObjectName(Count);
    // The count runs from 0 to 12 and starts at 0.
    mensualites_->setRange(0, 12);
    mensualites_->setValue(0);
    // Moved by the arrows only.
    if (auto *text = mensualites_->findChild<QLineEdit *>())
        text->setReadOnly(true);
    countRow->addRow(QStringLiteral("Nb de &mensualités"), mensualites_);

    addGroup({{},
              1,
              {{.field = Periodicite, .caption = QStringLiteral("Périodicité"), .items = periodChoices()}}});
    addPanel(countPanel);
    addGroup({{},
              1,
              {{.field = Start, .caption = QStringLiteral("Date de début")},
               {.field = Amount, .caption = QStringLiteral("Montant")},
               {.field = Libelle, .caption = QStringLiteral("Libellé de l'opération")},
               {.field = Poste, .caption = QStringLiteral("Poste d'affectation"), .make = makeChoice},
               {.field = Compte, .caption = QStringLiteral("Compte"), .make = makeChoice},
               {.field = Activite,
                .caption = QStringLiteral("Activité"),
                .reference = QStringLiteral("Activites"),
                .leading = {QString()},
                .listEditor = false},
               {.field = NumCheque, .caption = QStringLiteral("N° de chèque")},
               {.field = Commentaire, .caption = QStringLiteral("Commentaire éventuel")},
               {.field = Justificatif, .caption = QStringLiteral("Justificatif")},
               {.field = Payer, .caption = QStringLiteral("Nom du payeur")},
               {.field = Banque,
                .caption = QStringLiteral("Banque du destinataire"),
                .reference = QStringLiteral("NomBanque"),
                .leading = {QString()}}}});
    // The reference-backed fields (Activite from "Activites", Banque from "NomBanque", each with
    // an empty leading item) are filled here. The two setItems calls that follow give Poste and
    // Compte their computed choices.
    form().fillLists();
    form().get<ui::FieldComboBox>(Poste)->setItems(periodicCategoryChoices(md));
    form().get<ui::FieldComboBox>(Compte)->setItems(accountChoices(md.parametres()));
    // The palette is copied, recoloured and set back, because a widget's palette cannot be changed
    // in place.
    QPalette green = form().widget(Banque)->palette();
    green.setColor(QPalette::Base, MoneyGreen);
    green.setColor(QPalette::Button, MoneyGreen);
    form().widget(Banque)->setPalette(green);
    // Keeps keyboard focus off the date's text part.
    if (auto *date = form().get<ui::FieldDateEdit>(Start))
        date->lineEdit()->setFocusPolicy(Qt::NoFocus);
    // Monthly is the default period. The payer field stays hidden until kindChosen sees receipts
    // chosen.
    values().setValue(Periodicite, QStringLiteral("Mensuelle"));
    form().setShown(Payer, false);
    addAction(QStringLiteral("&Générer"), [this] { Generer(); })->setObjectName(QStringLiteral("Generer"));
}

void TEditPeriodique::Affiche()
{
    ui::runModal(*this);
}

// For receipts, the payer field is shown and the bank caption names the payer's bank; for
// expenses, the field is hidden and the caption names the recipient's bank.
void TEditPeriodique::kindChosen()
{
    const bool receipts = recettes_->isChecked();
    form().setShown(periodic::Payer, receipts);
    if (QLabel *caption = form().caption(Banque))
        caption->setText(receipts ? QStringLiteral("Banque du payeur")
                                  : QStringLiteral("Banque du destinataire"));
}

// Free-wording fields (libellé, cheque number, comment, payer) are trimmed; choice fields are
// taken as they stand. The amount is passed as text, left for periodicRefusal and the generator to
// read.
PeriodicRequest TEditPeriodique::request()
{
    using namespace periodic;
    ui::ValueForm &v = values();
    PeriodicRequest r;
    if (depenses_->isChecked())
        r.kind = EntryKind::Expense;
    else if (recettes_->isChecked())
        r.kind = EntryKind::Receipt;
    r.period = v.text(Periodicite);
    r.count = mensualites_->value();
    r.start = v.value(Start).toDate();
    r.amount = v.text(Amount);
    r.libelle = v.text(Libelle).trimmed();
    r.poste = v.text(Poste);
    r.compte = v.text(Compte);
    r.activite = v.text(Activite);
    r.numCheque = v.text(NumCheque).trimmed();
    r.comment = v.text(Commentaire).trimmed();
    r.justificatif = v.value(Justificatif).toBool();
    r.payer = v.text(Payer).trimmed();
    r.banque = v.text(Banque);
    return r;
}

void TEditPeriodique::Generer()
{
    const PeriodicRequest r = request();
    // A refusal for Kind focuses the Dépenses button, one for Count focuses the spin box. Any
    // other field gets nullptr and is named to refuse only by its field name.
    if (const auto refusal = periodicRefusal(r)) {
        QWidget *own = refusal->field == periodic::Kind    ? static_cast<QWidget *>(depenses_)
                       : refusal->field == periodic::Count ? static_cast<QWidget *>(mensualites_)
                                                           : nullptr;
        refuse(refusal->message, refusal->field, own);
        return;
    }
    // The steps run in a fixed order: the request's own refusal, then the form's field checks,
    // then each warning shown in turn (none of them stops the run), then the confirmation
    // question.
    if (!values().check(this))
        return;
    for (const QString &w : periodicWarnings(r))
        ui::Messages::warning(w, this);
    if (!ui::Messages::confirm(QStringLiteral("Voulez-vous générer les écritures ?"), this))
        return;
    std::vector<PlannedEntry> plan;
    // The generator calls askReplace with an entry to ask the user whether to replace it. When
    // attempt reports a failure, neither the kept-frozen notice nor the completion message
    // appears.
    const bool done = ui::attempt(this, [&] {
        plan = generatePeriodic(md_, r, [this](const Entry &e) { return askReplace(e, this); });
    });
    if (!done)
        return;
    tellFrozenKept(plan, this);
    ui::Messages::information(QStringLiteral("Génération des écritures terminée"), this);
}

} // namespace corvane::finances
