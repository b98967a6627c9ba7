/*
 * Builds the fee page of the player record and binds each control to a field of the "Joueurs"
 * table. Clicks on its boxes go either to FeePayments, which writes and removes ledger receipts,
 * or to the fee-calculation functions. Private holds the table, the FeePayments object, six
 * parallel control arrays indexed by payment group, and one reconciled mark per group. opened()
 * places hooks and connections on the table, and closed() removes them; the destructor also calls
 * closed(). After each change, applyLock() works out which amounts, dates, accounts and paid boxes
 * may still be edited, from the paid flags and the reconciled marks.
 */
#include "members/fee/CotisationTab.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "members/fee/FeeCalculation.h"
#include "members/fee/FeeLedger.h"
#include "members/fee/FeePayments.h"
#include "ui/Attempt.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace corvane::members::fee {

namespace {

// Same name as paymentGroups()[0].paid. feePaid, applyLock and the whole-fee box all read this
// flag.
const QString kPaye = QStringLiteral("Paye");

// Locked amounts and dates are silver, as everywhere a value can no longer
// be typed.
void setLocked(ui::FieldLineEdit *edit, bool locked)
{
    // A locked field cannot be typed in and is skipped by keyboard focus. Unlocking clears the
    // style sheet, which gives back the default look.
    edit->setReadOnly(locked);
    edit->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    edit->setStyleSheet(locked ? QStringLiteral("QLineEdit { background-color: silver; }") : QString());
}

void setLocked(ui::FieldDateEdit *date, bool locked)
{
    date->setReadOnly(locked);
    // On a date edit, the focus policy and colour are set on its inner line edit. Unlocking sets
    // white explicitly instead of clearing the style.
    date->lineEdit()->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    date->lineEdit()->setStyleSheet(locked ? QStringLiteral("QLineEdit { background-color: silver; }")
                                           : QStringLiteral("QLineEdit { background-color: white; }"));
}

// A click whose write was refused (a rule stopped the edit) leaves the
// record browsing: the tab's steps then do nothing.
bool editing(const data::Table &t)
{
    // False on an inactive table whatever its edit state, so every handler guarded by this does
    // nothing without an open record in edit.
    return t.isActive() && t.isEditing();
}

} // namespace

struct CotisationTab::Private {
    // The "Joueurs" table is dereferenced without a check, so the module must hold it. payments is
    // declared after t, so it is built after t and works on the same record.
    explicit Private(data::ModuleData &m)
        : md(m)
        , t(*m.table(QStringLiteral("Joueurs")))
        , payments(m, t, m.parametres())
    {}

    data::ModuleData &md;
    data::Table &t;
    FeePayments payments;

    // Every array is indexed like paymentGroups(): 0 is the whole fee and 1 to 5 are the
    // instalments, in the rows of the instalment grid.
    std::array<QLabel *, 6> caption{};
    std::array<ui::FieldLineEdit *, 6> amount{};
    std::array<ui::FieldDateEdit *, 6> date{};
    std::array<ui::FieldComboBox *, 6> account{};
    std::array<ui::FieldCheckBox *, 6> paid{};
    ui::FieldCheckBox *reduction = nullptr;
    ui::FieldCheckBox *demiTarif = nullptr;
    ui::FieldCheckBox *bureau = nullptr;
    ui::FieldCheckBox *etudiant = nullptr;
    ui::FieldLineEdit *payeur = nullptr;
    ui::FieldComboBox *banque = nullptr;
    ui::FieldLineEdit *restant = nullptr;

    // For each group, whether its receipt is pointed against the bank; applyLock disables that
    // group's paid box. All false for a new record or an unreadable ledger.
    std::array<bool, 6> reconciled{};
    // Set by opened() and cleared after a post or a cancel. While it is set, no reconciled marks
    // are read and the whole-fee box stays enabled.
    bool newRecord = false;
    bool busy = false; // the tab's own changes of `Cotisation`
    // The ids returned by addHook and the connections made in opened(), kept so that closed() can
    // undo exactly those.
    std::vector<int> hooks;
    QList<QMetaObject::Connection> connections;
};

CotisationTab::CotisationTab(data::ModuleData &md, QWidget *parent)
    : QWidget(parent)
    , d_(std::make_unique<Private>(md))
{
    data::Table *t = &d_->t;
    // Progress texts from FeePayments leave the tab as its statusMessage signal.
    d_->payments.setStatusSink([this](const QString &text) { emit statusMessage(text); });

    auto *outer = new QVBoxLayout(this);

    // The fee and its discounts.
    auto *feeBox = new QGroupBox(QStringLiteral("Cotisation"), this);
    auto *fee = new QGridLayout(feeBox);
    d_->caption[0] = new QLabel(QStringLiteral("Montant cotisation"), feeBox);
    // The whole-fee group sits in the fee box with its own layout, not in the instalment grid. It
    // shares the arrays so that index 0 works like the instalments.
    d_->amount[0] = new ui::FieldLineEdit(t, QStringLiteral("Cotisation"), feeBox);
    d_->amount[0]->setMaximumWidth(110);
    d_->account[0] = new ui::FieldComboBox(t, QStringLiteral("Compte"), feeBox);
    d_->account[0]->setMinimumWidth(160);
    fee->addWidget(d_->caption[0], 0, 0);
    fee->addWidget(d_->amount[0], 0, 1);
    fee->addWidget(new QLabel(QStringLiteral("Compte"), feeBox), 0, 2);
    fee->addWidget(d_->account[0], 0, 3);

    d_->reduction =
        new ui::FieldCheckBox(t, QStringLiteral("Reduction"), QStringLiteral("Réduction famille"), feeBox);
    d_->demiTarif =
        new ui::FieldCheckBox(t, QStringLiteral("Demi tarif"), QStringLiteral("Demi saison"), feeBox);
    d_->bureau =
        new ui::FieldCheckBox(t, QStringLiteral("Membre bureau"), QStringLiteral("Membre du bureau"), feeBox);
    d_->etudiant = new ui::FieldCheckBox(t, QStringLiteral("Etudiant"), QStringLiteral("Etudiant"), feeBox);
    auto *ticks = new QHBoxLayout;
    for (ui::FieldCheckBox *w : {d_->reduction, d_->demiTarif, d_->bureau, d_->etudiant}) {
        w->setObjectName(w->binding().field()); // found by its field, whatever its caption
        ticks->addWidget(w);
    }
    ticks->addStretch();
    fee->addLayout(ticks, 1, 0, 1, 5);

    d_->date[0] = new ui::FieldDateEdit(t, QStringLiteral("Date de paiement"), feeBox);
    // This box is bound to the whole-fee flag; its clicks later go through paidClicked(0).
    d_->paid[0] = new ui::FieldCheckBox(t, kPaye, QStringLiteral("Cotisation payée"), feeBox);
    fee->addWidget(new QLabel(QStringLiteral("Date de paiement"), feeBox), 2, 0);
    fee->addWidget(d_->date[0], 2, 1);
    fee->addWidget(d_->paid[0], 2, 3);

    d_->payeur = new ui::FieldLineEdit(t, QStringLiteral("Nom du payeur"), feeBox);
    d_->payeur->setInputFilter(ui::InputFilter::NoSemicolon);
    d_->payeur->setMinimumWidth(220);
    d_->banque = new ui::FieldComboBox(t, QStringLiteral("Banque"), feeBox);
    d_->banque->setMinimumWidth(160);
    fee->addWidget(new QLabel(QStringLiteral("Nom du payeur"), feeBox), 3, 0);
    fee->addWidget(d_->payeur, 3, 1);
    fee->addWidget(new QLabel(QStringLiteral("Banque du payeur"), feeBox), 3, 2);
    fee->addWidget(d_->banque, 3, 3);
    fee->setColumnStretch(4, 1);
    outer->addWidget(feeBox);

    // The five instalments.
    auto *instBox = new QGroupBox(QStringLiteral("Acomptes"), this);
    auto *inst = new QGridLayout(instBox);
    inst->addWidget(new QLabel(QStringLiteral("Montant"), instBox), 0, 1);
    inst->addWidget(new QLabel(QStringLiteral("Date"), instBox), 0, 2);
    inst->addWidget(new QLabel(QStringLiteral("Compte"), instBox), 0, 3);
    // Row 0 holds the column headers, so instalment k goes in grid row k. Each field name comes
    // from paymentGroups()[k].
    for (int k = 1; k <= 5; ++k) {
        const PaymentGroup &g = paymentGroups()[k];
        d_->caption[k] = new QLabel(g.caption, instBox);
        d_->amount[k] = new ui::FieldLineEdit(t, g.amount, instBox);
        d_->amount[k]->setMaximumWidth(110);
        d_->date[k] = new ui::FieldDateEdit(t, g.date, instBox);
        d_->account[k] = new ui::FieldComboBox(t, g.account, instBox);
        d_->account[k]->setMinimumWidth(160);
        d_->paid[k] = new ui::FieldCheckBox(t, g.paid, QStringLiteral("payé"), instBox);
        inst->addWidget(d_->caption[k], k, 0);
        inst->addWidget(d_->amount[k], k, 1);
        inst->addWidget(d_->date[k], k, 2);
        inst->addWidget(d_->account[k], k, 3);
        inst->addWidget(d_->paid[k], k, 4);
    }
    inst->setColumnStretch(5, 1);
    outer->addWidget(instBox);

    auto *rest = new QHBoxLayout;
    rest->addWidget(new QLabel(QStringLiteral("Montant restant dû"), this));
    d_->restant = new ui::FieldLineEdit(t, QStringLiteral("Restant du"), this);
    d_->restant->setMaximumWidth(110);
    // The remaining due is only ever written by the fee rules, so it stays locked for good.
    setLocked(d_->restant, true);
    rest->addWidget(d_->restant);
    rest->addStretch();
    outer->addLayout(rest);

    auto *notice = new QLabel(
        QStringLiteral(
            "Attention à la qualité de votre saisie, ces éléments sont mis automatiquement en comptabilité."),
        this);
    notice->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    notice->setWordWrap(true);
    outer->addWidget(notice);
    outer->addStretch();

    // The bound boxes wrote their value first; these handlers follow.
    for (int g = 0; g < 6; ++g)
        connect(d_->paid[g], &QCheckBox::clicked, this, [this, g] { paidClicked(g); });
    // Each discount rule is wrapped in discountClicked, so it runs only while editing and with
    // busy set. The tick is read back from the table after the bound box has written it.
    connect(d_->reduction, &QCheckBox::clicked, this, [this] {
        discountClicked([](data::Table &m, const data::Parametres &p) {
            reductionToggled(m, p, m.asBool(QStringLiteral("Reduction")));
        });
    });
    connect(d_->demiTarif, &QCheckBox::clicked, this, [this] {
        discountClicked([](data::Table &m, const data::Parametres &) {
            demiTarifToggled(m, m.asBool(QStringLiteral("Demi tarif")));
        });
    });
    connect(d_->bureau, &QCheckBox::clicked, this, [this] {
        discountClicked([](data::Table &m, const data::Parametres &p) {
            bureauToggled(m, p, m.asBool(QStringLiteral("Membre bureau")));
        });
    });
    connect(d_->etudiant, &QCheckBox::clicked, this, [this] {
        discountClicked([](data::Table &m, const data::Parametres &p) {
            etudiantToggled(m, p, m.asBool(QStringLiteral("Etudiant")));
        });
    });
    // A key typed in an instalment amount dates it today when it has no date.
    for (int k = 1; k <= 5; ++k) {
        // textEdited fires only on typing, not on values the table pushes into the edit, so
        // loading a record never dates an instalment.
        connect(d_->amount[k], &QLineEdit::textEdited, this, [this, k] {
            const PaymentGroup &g = paymentGroups()[k];
            if (editing(d_->t) && d_->t.isNull(g.date))
                d_->t.setValue(g.date, QDate::currentDate());
        });
    }
}

CotisationTab::~CotisationTab()
{
    // Removes the hooks and connections so the table no longer calls lambdas that capture this tab
    // once it is gone.
    closed();
}

void CotisationTab::opened(bool newRecord)
{
    // Clears the previous rules first, so a second call (a new record started in the same window)
    // does not stack duplicate hooks.
    closed();
    const data::Parametres &p = d_->md.parametres();
    // The leading empty entry lets an account be left blank; only non-blank accounts 1 to 5
    // follow. Example: with compte[2] blank, the list is "", compte[1], compte[3], compte[4],
    // compte[5].
    QStringList accounts{QString()};
    for (int k = 1; k <= 5; ++k) {
        if (!p.compte[k].trimmed().isEmpty())
            accounts << p.compte[k];
    }
    // The same list goes into all six account boxes.
    for (ui::FieldComboBox *c : d_->account)
        c->setItems(accounts);
    d_->banque->setReferenceTable(d_->md.table(QStringLiteral("NomBanque")), {QString()});
    d_->newRecord = newRecord;

    data::Table &t = d_->t;
    // The ledger changes of an edit go with the member's post or cancel.
    d_->hooks.push_back(t.addHook(data::Table::Event::AfterPost, [this](data::Table &) {
        d_->payments.finish();
        d_->newRecord = false;
    }));
    d_->hooks.push_back(t.addHook(data::Table::Event::AfterCancel, [this](data::Table &) {
        d_->payments.abandon();
        d_->newRecord = false;
        readReconciled();
        applyLock();
    }));
    // A typed fee refreshes the remaining due only when the tab is not writing the fee itself, the
    // record is in edit, and the fee is not yet paid.
    d_->connections << connect(&t, &data::Table::fieldChanged, this, [this](int index) {
        if (!d_->busy && index == d_->t.fieldIndex(QStringLiteral("Cotisation")) && editing(d_->t) &&
            !d_->t.asBool(kPaye))
            fee::recomputeRemaining(d_->t);
    });
    // A different record has different receipts, so its marks and lock are read again.
    d_->connections << connect(&t, &data::Table::currentChanged, this, [this] {
        readReconciled();
        applyLock();
    });
    // Leaving edit changes whether an empty table still counts as having a record, so the lock is
    // applied again.
    d_->connections << connect(&t, &data::Table::stateChanged, this, [this](data::Table::State s) {
        if (s == data::Table::State::Browse)
            applyLock();
    });
    readReconciled();
    applyLock();
}

void CotisationTab::closed()
{
    // Clears both lists after use, so calling it again removes nothing twice.
    if (!d_)
        return;
    for (int id : d_->hooks)
        d_->t.removeHook(id);
    d_->hooks.clear();
    for (const auto &c : std::as_const(d_->connections))
        disconnect(c);
    d_->connections.clear();
}

bool CotisationTab::feePaid() const
{
    // False when the table is inactive, so callers treat a closed table as unpaid.
    return d_->t.isActive() && d_->t.asBool(kPaye);
}

void CotisationTab::categoryChanged()
{
    // A paid fee stays as the payments settled it. Busy keeps the fieldChanged handler from
    // recomputing the remaining due in the middle of the rule.
    if (!editing(d_->t) || feePaid())
        return;
    d_->busy = true;
    applyFullFee(d_->t, d_->md.parametres());
    d_->busy = false;
}

void CotisationTab::educateurToggled(bool on)
{
    if (!editing(d_->t) || feePaid())
        return;
    d_->busy = true;
    fee::educateurToggled(d_->t, d_->md.parametres(), on);
    d_->busy = false;
}

void CotisationTab::loisirsToggled(bool on)
{
    data::Table &t = d_->t;
    if (!editing(t))
        return;
    // A paid member's fee and remaining due are what the payments settled:
    // only the category, and with it the member's tab, follows the tick.
    const bool paid = feePaid();
    const QString cotisation = QStringLiteral("Cotisation");
    const QString restant = QStringLiteral("Restant du");
    // Both values are saved before the rule runs, so a paid member's fee and remaining due can be
    // put back afterwards.
    const QVariant paidFee = t.value(cotisation);
    const QVariant paidRemaining = t.value(restant);
    d_->busy = true;
    fee::loisirsToggled(d_->md, t, d_->md.parametres(), on);
    if (paid) {
        t.setValue(cotisation, paidFee);
        t.setValue(restant, paidRemaining);
    }
    d_->busy = false;
}

void CotisationTab::recomputeRemaining()
{
    if (!editing(d_->t) || feePaid())
        return;
    fee::recomputeRemaining(d_->t);
}

void CotisationTab::applyPayerDefault(const QString &prenomShown)
{
    applyDefaultPayer(d_->t, prenomShown);
}

void CotisationTab::quitting()
{
    try {
        // settleIfCovered may edit and post the record itself; a store failure is shown as an
        // error instead of leaving the window.
        d_->payments.settleIfCovered();
    } catch (const data::StoreError &e) {
        ui::Messages::error(e.message(), this);
    }
}

void CotisationTab::discountClicked(const std::function<void(data::Table &, const data::Parametres &)> &step)
{
    // A click refused by the table leaves it browsing, and the rule is then skipped entirely.
    if (!editing(d_->t))
        return;
    d_->busy = true;
    step(d_->t, d_->md.parametres());
    d_->busy = false;
}

void CotisationTab::paidClicked(int g)
{
    data::Table &t = d_->t;
    if (!editing(t))
        return;
    // The bound box has already written the click, so this is the new state of the flag.
    const bool on = t.asBool(paymentGroups()[g].paid);
    std::optional<Refusal> refusal;
    // The busy cursor sits in an optional so the confirm callback can drop it while the question
    // is shown and bring it back afterwards.
    std::optional<ui::BusyCursor> busy(std::in_place);
    try {
        // Four cases: the whole fee ticked or unticked, or an instalment ticked or unticked. Only
        // the two tick paths can refuse; they also reset the flag themselves.
        if (g == 0 && on)
            refusal = d_->payments.tickWholeFee();
        else if (g == 0)
            d_->payments.untickWholeFee();
        else if (on)
            refusal = d_->payments.tickInstalment(g, [this, &busy](const QString &question) {
                busy.reset();
                const bool yes = ui::Messages::confirm(question, this);
                busy.emplace();
                return yes;
            });
        else
            d_->payments.untickInstalment(g);
    } catch (const data::StoreError &e) {
        // A store failure from any of the four paths is shown like a refusal, as a warning.
        refusal = Refusal{Refusal::Kind::Warning, e.message()};
    }
    // The cursor is restored before any message box appears.
    busy.reset();
    if (refusal) {
        if (refusal->kind == Refusal::Kind::Information)
            ui::Messages::information(refusal->text, this);
        else
            ui::Messages::warning(refusal->text, this);
    }
    // The paid flags may have changed, so the lock is applied again.
    applyLock();
}

void CotisationTab::readReconciled()
{
    // Cleared first, so a new record or a failed read leaves every box free of marks.
    d_->reconciled = {};
    if (d_->newRecord)
        return;
    try {
        d_->reconciled = d_->payments.reconciled();
    } catch (const data::StoreError &) {
        // Unreadable ledger: no box is held back for it.
    }
}

void CotisationTab::applyLock()
{
    data::Table &t = d_->t;
    // A record counts while it is being edited or the table is not empty. On an empty browsing
    // table nothing is locked.
    const bool has = t.isActive() && (t.isEditing() || !t.isEmpty());
    // A paid whole fee locks the fee, its date, its account and every discount.
    const bool locked = has && t.asBool(kPaye);
    const auto &rec = d_->reconciled;

    setLocked(d_->amount[0], locked);
    setLocked(d_->date[0], locked);
    d_->account[0]->setEnabled(!locked);
    for (ui::FieldCheckBox *c : {d_->reduction, d_->demiTarif, d_->bureau, d_->etudiant})
        c->setEnabled(!locked);
    // The whole-fee box does not follow locked, so a paid fee can still be unticked unless its
    // receipt is reconciled.
    d_->paid[0]->setEnabled(d_->newRecord || !rec[0]);

    for (int k = 1; k <= 5; ++k) {
        // An instalment row locks when the whole fee or that row is paid. Example: with acc2 paid
        // and Paye unset, row 2's amount, date and account are locked, but its box stays enabled
        // unless reconciled.
        const bool rowPaid = has && t.asBool(paymentGroups()[k].paid);
        const bool rowLocked = locked || rowPaid;
        d_->caption[k]->setStyleSheet(rowLocked ? QStringLiteral("QLabel { color: grey; }")
                                                : QStringLiteral("QLabel { color: black; }"));
        setLocked(d_->amount[k], rowLocked);
        setLocked(d_->date[k], rowLocked);
        d_->account[k]->setEnabled(!rowLocked);
        // An instalment box is disabled when the whole fee is paid or its receipt is reconciled.
        d_->paid[k]->setEnabled(!locked && !rec[k]);
    }
}

QCheckBox *CotisationTab::paidBox(int group) const
{
    // at() throws std::out_of_range for a group outside 0 to 5.
    return d_->paid.at(group);
}

QCheckBox *CotisationTab::discountBox(Discount which) const
{
    switch (which) {
    case Discount::Reduction:
        return d_->reduction;
    case Discount::DemiTarif:
        return d_->demiTarif;
    case Discount::Bureau:
        return d_->bureau;
    // Etudiant falls through to the return after the switch.
    case Discount::Etudiant:
        break;
    }
    return d_->etudiant;
}

QLineEdit *CotisationTab::amountEdit(int group) const
{
    return d_->amount.at(group);
}

QWidget *CotisationTab::dateEdit(int group) const
{
    return d_->date.at(group);
}

QComboBox *CotisationTab::accountList(int group) const
{
    return d_->account.at(group);
}

QComboBox *CotisationTab::bankList() const
{
    return d_->banque;
}

} // namespace corvane::members::fee
