/*
 * Handles the ledger side of the fee page: ticking a payment checks the member record and posts a
 * receipt, unticking deletes it, and "Restant du" follows. The first ledger change of an edit
 * opens a session transaction kept in edit_. finish() commits it and abandon() destroys it
 * uncommitted, so the receipts follow the member's post or cancel. The tick methods report
 * failures as a Refusal and reset the paid flag themselves when they refuse.
 */
#include "members/fee/FeePayments.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"
#include "members/fee/FeeCalculation.h"
#include "members/fee/FeeLedger.h"

#include <QDate>

namespace corvane::members::fee {

namespace {

const QString kNom = QStringLiteral("Nom");
const QString kPrenom = QStringLiteral("Prenom");
const QString kRestantDu = QStringLiteral("Restant du");

Refusal warning(const QString &text)
{
    return {Refusal::Kind::Warning, text};
}

bool anyInstalmentPaid(const data::Table &m)
{
    for (int k = 1; k <= 5; ++k) {
        if (m.asBool(paymentGroups()[k].paid))
            return true;
    }
    return false;
}

} // namespace

// Owns the session transaction for one member edit; abandon() only destroys it without commit.
struct FeePayments::Edit {
    explicit Edit(data::Session &s)
        : tx(s)
    {}
    data::Session::Transaction tx;
};

FeePayments::FeePayments(data::ModuleData &md, data::Table &membre, const data::Parametres &p)
    : md_(md)
    , m_(membre)
    , p_(p)
{}

FeePayments::~FeePayments() = default;

void FeePayments::status(const QString &text) const
{
    if (status_)
        status_(text);
}

void FeePayments::openEdit()
{
    // Only the first ledger change opens the transaction; later receipts of the same edit join it.
    if (!edit_)
        edit_ = std::make_unique<Edit>(md_.session());
}

void FeePayments::finish()
{
    // Released before the commit: a failed commit has rolled back anyway.
    std::unique_ptr<Edit> edit = std::move(edit_);
    if (edit)
        edit->tx.commit();
}

void FeePayments::abandon()
{
    edit_.reset();
}

std::optional<Refusal> FeePayments::checkMember() const
{
    // Blank or whitespace-only names fail this check.
    if (m_.asString(kNom).trimmed().isEmpty() || m_.asString(kPrenom).trimmed().isEmpty())
        return warning(
            QStringLiteral("Vous devez d'abord saisir le nom et le prénom du joueur avant de valider "
                           "un règlement"));
    if (!m_.asDate(QStringLiteral("Date de naissance")).isValid())
        return warning(
            QStringLiteral("Vous devez d'abord mettre la date de naissance avant\rde vouloir traiter "
                           "les aspects cotisations"));
    return std::nullopt;
}

std::optional<Refusal> FeePayments::writeReceipt(int g, const QString &libelle)
{
    const PaymentGroup &grp = paymentGroups()[g];
    const data::Money amount = m_.asMoney(grp.amount);
    // A zero or negative amount posts nothing and clears the stored number, without refusing.
    if (amount <= data::Money()) {
        m_.clear(grp.number);
        return std::nullopt;
    }
    // The payer default is applied first, so the receipt picks up that name.
    applyDefaultPayer(m_, m_.asString(kPrenom));
    openEdit();
    finances::Entry receipt;
    receipt.date = m_.asDate(grp.date);
    receipt.poste = finances::FeeCategory;
    receipt.compte = m_.asString(grp.account);
    receipt.libelle = libelle;
    receipt.amount = amount;
    receipt.justificatif = true;
    receipt.nomDuPayeur = m_.asString(QStringLiteral("Nom du payeur"));
    receipt.banque = m_.asString(QStringLiteral("Banque"));
    receipt.activite = QStringLiteral("Licence ") + m_.asString(QStringLiteral("Categorie"));
    try {
        // A refused receipt gives its number back.
        finances::postEntry(md_, receipt);
        // The number is stored only after the post succeeds; a failed post leaves the group's
        // number unchanged.
        m_.setValue(grp.number, receipt.num);
    } catch (const data::KeyViolation &) {
        return warning(data::ModuleData::postErrorMessage(QStringLiteral("Recettes")));
    } catch (const data::StoreError &e) {
        return warning(e.message());
    }
    return std::nullopt;
}

void FeePayments::removeReceipt(int g)
{
    const PaymentGroup &grp = paymentGroups()[g];
    const int num = int(m_.asInt(grp.number));
    if (num > 0) {
        openEdit();
        // The result is ignored: the number is cleared even when no fee receipt carried it.
        removeFeeReceipt(md_, num);
    }
    // The number goes with its receipt: kept, it could one day designate an
    // entry renumbered into its place.
    m_.clear(grp.number);
}

std::optional<Refusal> FeePayments::tickWholeFee()
{
    const PaymentGroup &g = paymentGroups()[0];
    // The box has already set the flag, so every refusal resets it to false.
    auto refuse = [&](const Refusal &r) {
        m_.setValue(g.paid, false);
        return std::optional<Refusal>(r);
    };
    if (m_.asString(g.account).trimmed().isEmpty())
        return refuse(
            warning(QStringLiteral("Vous devez mettre un compte avant de le valider le réglement")));
    // The stored remaining due may be stale: the payments decide.
    const data::Money rest = remainingDue(m_);
    // When an instalment is paid and something is still due, the instalments fall short. With no
    // instalment paid, the whole fee itself is posted as a receipt.
    if (rest > data::Money() && anyInstalmentPaid(m_))
        return refuse(warning(
            QStringLiteral("Impossible de valider le réglement, le total des accomptes ne suffit pas.")));
    // A missing payment date defaults to today before the receipt reads it.
    if (m_.isNull(g.date))
        m_.setValue(g.date, QDate::currentDate());
    // Only a negative amount is refused here; zero goes on to writeReceipt, which posts nothing.
    if (m_.asMoney(g.amount) < data::Money())
        return refuse(
            warning(QStringLiteral("Vous devez mettre un montant avant de le valider le réglement")));
    if (rest > data::Money()) {
        if (auto r = checkMember())
            return refuse(*r);
        status(QStringLiteral("Ajout de l'opération en comptabilité ..."));
        const QString libelle =
            QStringLiteral("Cotisation de ") + m_.asString(kNom) + QLatin1Char(' ') + m_.asString(kPrenom);
        if (auto r = writeReceipt(0, libelle))
            return refuse(*r);
        m_.setValue(kRestantDu, 0.0);
    } else {
        // Settled by the instalments (or nothing to pay): no receipt, and
        // nothing due even if the instalments went beyond the fee.
        m_.clear(g.number);
        m_.setValue(kRestantDu, 0.0);
    }
    return std::nullopt;
}

void FeePayments::untickWholeFee()
{
    recomputeRemaining(m_);
    status(QStringLiteral("Retrait de l'opération en comptabilité ..."));
    removeReceipt(0);
}

std::optional<Refusal> FeePayments::tickInstalment(int n,
                                                   const std::function<bool(const QString &)> &askToday)
{
    const PaymentGroup &g = paymentGroups()[n];
    auto refuse = [&](const Refusal &r) {
        m_.setValue(g.paid, false);
        return std::optional<Refusal>(r);
    };
    if (m_.isNull(g.date)) {
        const QString question =
            QStringLiteral("Vous devez mettre la date de l'") + g.caption +
            QStringLiteral(" avant de le valider\rVoulez-vous mettre la date d'aujourd'hui ?");
        if (!askToday || !askToday(question)) {
            m_.setValue(g.paid, false);
            return std::nullopt;
        }
        m_.setValue(g.date, QDate::currentDate());
    }
    const data::Money amount = m_.asMoney(g.amount);
    if (amount <= data::Money())
        return refuse(
            warning(QStringLiteral("Vous devez mettre un montant avant de le valider l'") + g.caption));
    // What was due before this instalment (its flag is already set).
    if (amount > remainingDue(m_) + amount)
        return refuse(warning(QStringLiteral("Le montant ne doit pas être supérieur au restant dû")));
    if (m_.asString(g.account).trimmed().isEmpty())
        return refuse(
            warning(QStringLiteral("Vous devez sélectionner le compte avant de valider l'acompte")));
    if (auto r = checkMember())
        return refuse(*r);
    status(QStringLiteral("Ajout de l'acompte en comptabilité ..."));
    const QString libelle = g.caption + QStringLiteral(" cotisation de ") + m_.asString(kNom) +
                            QLatin1Char(' ') + m_.asString(kPrenom);
    // Only the flag reset of refuse is kept. The remaining due is then recomputed without this
    // instalment.
    if (auto r = writeReceipt(n, libelle)) {
        refuse(*r);
        recomputeRemaining(m_);
        return r;
    }
    recomputeRemaining(m_);
    return std::nullopt;
}

void FeePayments::untickInstalment(int n)
{
    // The box has already cleared the flag, so this recompute leaves the instalment out.
    recomputeRemaining(m_);
    status(QStringLiteral("Retrait de l'acompte en comptabilité ..."));
    removeReceipt(n);
    // Removing an instalment also unticks the whole fee, which may have been settled by it.
    m_.setValue(paymentGroups()[0].paid, false);
}

bool FeePayments::settleIfCovered()
{
    const PaymentGroup &g = paymentGroups()[0];
    // Acts only on a browsing, non-empty record not yet marked paid whose remaining due is exactly
    // zero. It edits and posts the record itself.
    if (!m_.isActive() || m_.isEditing() || m_.isEmpty() || m_.asBool(g.paid) || !remainingDue(m_).isZero())
        return false;
    m_.edit();
    m_.setValue(g.paid, true);
    m_.setValue(kRestantDu, 0.0);
    // Settled by the instalments, so the whole fee has no receipt of its own.
    m_.clear(g.number);
    m_.post();
    return true;
}

std::array<bool, 6> FeePayments::reconciled() const
{
    std::array<bool, 6> marks{};
    // A record being inserted, an inactive table or an empty one has no receipts, so all marks
    // stay false.
    if (!m_.isActive() || m_.state() == data::Table::State::Insert || m_.isEmpty())
        return marks;
    for (int g = 0; g < 6; ++g)
        marks[g] = feeReceiptReconciled(md_, int(m_.asInt(paymentGroups()[g].number)));
    return marks;
}

} // namespace corvane::members::fee
