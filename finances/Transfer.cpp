/*
 * Validates a typed transfer request and turns it into two entries in InternalTransferCategory: a
 * receipt on the credited account and an expense on the debited one. writeTransfer passes both
 * entries to planEntries, which asks about entries already standing, then writes the resulting
 * plan with writePlanned.
 */
#include "finances/Transfer.h"

#include "finances/ReservedWords.h"

namespace corvane::finances {

namespace {

// The size of `Libelle`: the label is cut to it before it is looked for.
constexpr int LabelSize = 65;

// Builds one side of the transfer. The receipt goes on r.to labelled "Virement depuis <from> -
// <reason>", and the expense goes on r.from labelled "Virement vers <to> - <reason>".
Entry half(const TransferRequest &r, EntryKind kind, data::Money amount)
{
    const bool receipt = kind == EntryKind::Receipt;
    Entry e;
    e.kind = kind;
    e.date = r.date;
    e.poste = InternalTransferCategory;
    e.compte = receipt ? r.to : r.from;
    e.libelle =
        (receipt ? QStringLiteral("Virement depuis ") + r.from : QStringLiteral("Virement vers ") + r.to) +
        QStringLiteral(" - ") + r.reason;
    // Cut to 65 characters, so a long reason loses its tail.
    e.libelle = e.libelle.left(LabelSize);
    e.amount = amount;
    e.justificatif = true;
    e.nomDuPayeur = QStringLiteral("Virement interne");
    e.divers = r.comment;
    return e;
}

} // namespace

std::optional<InputRefusal> transferRefusal(const TransferRequest &r)
{
    using namespace transfer;
    // Checks run in a fixed order and the first failure is returned with the field to focus.
    if (!r.date.isValid())
        return InputRefusal{QStringLiteral("Vous devez donner une date pour le virement"), Date};
    const QString amount = r.amount.trimmed();
    if (amount.isEmpty())
        return InputRefusal{QStringLiteral("Vous devez donner un montant pour le virement à générer"),
                            Amount};
    const auto m = data::Money::parse(amount);
    if (!m)
        return InputRefusal{QStringLiteral("Vous devez donner un montant valide"), Amount};
    // Zero and negative amounts are both refused.
    if (*m <= data::Money())
        return InputRefusal{QStringLiteral("Vous devez donner un montant positif pour le virement à générer"),
                            Amount};
    if (r.from.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("Vous devez donner le compte à débiter"), From};
    if (r.to.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("Vous devez donner le compte à créditer"), To};
    if (r.from == r.to)
        return InputRefusal{QStringLiteral("Les comptes à débiter et à créditer doivent être différents"),
                            From};
    if (r.reason.trimmed().isEmpty())
        return InputRefusal{QStringLiteral("Vous devez donner un motif pour le virement"), Reason};
    return std::nullopt;
}

std::vector<Entry> transferEntries(const TransferRequest &r)
{
    // An amount that will not parse gives two zero entries; transferRefusal reports such input.
    const data::Money amount = data::Money::parse(r.amount.trimmed()).value_or(data::Money());
    return {half(r, EntryKind::Receipt, amount), half(r, EntryKind::Expense, amount)};
}

std::vector<PlannedEntry> writeTransfer(data::ModuleData &md, const TransferRequest &request,
                                        const ReplaceQuestion &replace)
{
    // The replace question is asked while the plan is built, and writing happens only afterwards.
    std::vector<PlannedEntry> plan = planEntries(md, transferEntries(request), replace);
    writePlanned(md, plan);
    return plan;
}

QString replaceQuestion(EntryKind kind)
{
    return kind == EntryKind::Receipt
               ? QStringLiteral("Cette écriture de recette existe déjà,\rvoulez-vous la remplacer ?")
               : QStringLiteral("Cette écriture de dépense existe déjà,\rvoulez-vous la remplacer ?");
}

} // namespace corvane::finances
