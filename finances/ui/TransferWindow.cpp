/*
 * Builds the dialog for a transfer between two of the club's accounts, whose six values live in an
 * in-memory table definition rather than a stored table. The constructor lays them out in one
 * column and fills both account combo boxes from the same list of account choices. Generer copies
 * the values into a TransferRequest and runs transferRefusal before the form's own checks. It then
 * asks for confirmation and calls writeTransfer inside ui::attempt, passing askReplace as the
 * question for each existing entry met. After a successful write it reports any kept entries and
 * clears the values.
 */
#include "finances/ui/TransferWindow.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "finances/Ledger.h"
#include "finances/Transfer.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QPushButton>

namespace corvane::finances {

namespace {

// Only Reason and Comment are built with noSemicolon; From and To take their text from combo
// boxes, and the date and amount have typed editors of their own.
data::TableDef transferValues()
{
    using namespace transfer;
    return data::TableBuilder(QStringLiteral("Virement"))
        .date(Date)
        .label(QStringLiteral("Date du virement"))
        .money(Amount)
        .text(From, 25)
        .label(QStringLiteral("Du compte"))
        .text(To, 25)
        .label(QStringLiteral("Vers le compte"))
        .text(Reason, 50)
        .label(QStringLiteral("Motif du virement"))
        .noSemicolon()
        .text(Comment, 50)
        .label(QStringLiteral("Commentaire éventuel"))
        .noSemicolon();
}

// The make factory for From and To, so these two fields appear as combo boxes bound to their
// field; their items are set afterwards in the constructor.
QWidget *makeChoice(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::FieldComboBox(table, field, parent);
}

} // namespace

bool askReplace(const Entry &existing, QWidget *parent)
{
    // The question depends on the kind of the existing entry, and No is passed as the default
    // button, so just confirming with Enter keeps the entry.
    return ui::Messages::confirm(replaceQuestion(existing.kind), parent, ui::Button::No);
}

void tellFrozenKept(const std::vector<PlannedEntry> &plan, QWidget *parent)
{
    // frozenKept counts in the plan the entries that were kept rather than replaced; with 0
    // nothing is shown, with 1 the singular sentence, with 3 the plural one reads "3 écritures
    // existantes…".
    const int kept = frozenKept(plan);
    if (kept == 0)
        return;
    ui::Messages::information(
        kept == 1
            ? QStringLiteral("Une écriture existante n'a pas été remplacée :\relle est rapprochée ou "
                             "figure sur un bordereau de remise.")
            : QStringLiteral("%1 écritures existantes n'ont pas été remplacées :\relles sont rapprochées "
                             "ou figurent sur un bordereau de remise.")
                  .arg(kept),
        parent);
}

TEditVirement::TEditVirement(data::ModuleData &md, QWidget *parent)
    : ValueDialog(md, transferValues(), parent)
    , md_(md)
{
    using namespace transfer;
    setWindowTitle(QStringLiteral("Virement entre comptes"));
    setHelpContext(494);
    addGroup({{},
              1,
              {{.field = Date, .caption = QStringLiteral("Date du virement")},
               {.field = Amount, .caption = QStringLiteral("Montant")},
               {.field = From, .caption = QStringLiteral("Du compte"), .make = makeChoice},
               {.field = To, .caption = QStringLiteral("Vers le compte"), .make = makeChoice},
               {.field = Reason, .caption = QStringLiteral("Motif du virement")},
               {.field = Comment, .caption = QStringLiteral("Commentaire éventuel")}}});
    const QStringList accounts = accountChoices(md.parametres());
    for (const QString &f : {From, To})
        form().get<ui::FieldComboBox>(f)->setItems(accounts);
    if (auto *date = form().get<ui::FieldDateEdit>(Date))
        date->lineEdit()->setFocusPolicy(Qt::NoFocus);
    addAction(QStringLiteral("&Générer le virement"), [this] {
        Generer();
    })->setObjectName(QStringLiteral("Generer"));
}

void TEditVirement::Affiche()
{
    ui::runModal(*this);
}

void TEditVirement::Generer()
{
    using namespace transfer;
    ui::ValueForm &v = values();
    const TransferRequest request{.date = v.value(Date).toDate(),
                                  .amount = v.text(Amount),
                                  .from = v.text(From),
                                  .to = v.text(To),
                                  .reason = v.text(Reason).trimmed(),
                                  .comment = v.text(Comment).trimmed()};
    // transferRefusal runs before the form check, and refuse points the officer at the field it
    // names.
    if (const auto refusal = transferRefusal(request)) {
        refuse(refusal->message, refusal->field);
        return;
    }
    if (!v.check(this))
        return;
    if (!ui::Messages::confirm(QStringLiteral("Voulez-vous générer le virement ?"), this))
        return;
    std::vector<PlannedEntry> plan;
    // done is false when the write throws; then neither message is shown and the values stay in
    // place for another try.
    const bool done = ui::attempt(this, [&] {
        plan = writeTransfer(md_, request, [this](const Entry &e) { return askReplace(e, this); });
    });
    if (!done)
        return;
    tellFrozenKept(plan, this);
    ui::Messages::information(QStringLiteral("Le virement entre comptes a été effectué."), this);
    // Clearing after success means a second click on the button starts from empty values, not from
    // the transfer just written.
    v.clear();
}

} // namespace corvane::finances
