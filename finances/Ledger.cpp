/*
 * Holds the ledger's rules for a single entry and the texts built around them: the words for each
 * kind, the totals of both tabs, the rules that forbid deleting or changing an entry, the values a
 * new entry starts with, and what stops it being posted. Each function reads the entry through the
 * cursor it is given and, apart from setNewEntryDefaults and numberNewEntry, changes nothing. The
 * category choices are read from Postes and the account choices from the settings. numberNewEntry
 * is called inside the post's transaction, after postRefusal has come back empty.
 */
#include "finances/Ledger.h"

#include "data/ModuleData.h"
#include "data/OperationNumbers.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Table.h"
#include "finances/EntryFields.h"
#include "finances/ReservedWords.h"

namespace corvane::finances {

using namespace fields;

namespace {

bool isReceipt(EntryKind kind)
{
    return kind == EntryKind::Receipt;
}

} // namespace

QString kindWord(EntryKind kind)
{
    return isReceipt(kind) ? QStringLiteral("recette") : QStringLiteral("dépense");
}

QString kindWordPlural(EntryKind kind)
{
    // Built by appending an s to the singular, so "recette" gives "recettes".
    return kindWord(kind) + QLatin1Char('s');
}

QString ledgerCaption(EntryKind kind)
{
    return QStringLiteral("Fiche de ") + kindWord(kind);
}

LedgerTotals ledgerTotals(const data::Table &recettes, const data::Table &depenses)
{
    // Each Sum adds the amount field over every record the cursor shows into all, and over the
    // records the predicate accepts (the pointed ones) into part: a receipts tab of 100 with 70
    // pointed gives 100 and 70.
    const data::Table::Sum receipts = recettes.sum(amountField(EntryKind::Receipt), isReconciledRecord);
    const data::Table::Sum expenses = depenses.sum(amountField(EntryKind::Expense), isReconciledRecord);
    // The order matches LedgerTotals' fields: receipts, reconciled receipts, expenses, reconciled
    // expenses.
    return {receipts.all, receipts.part, expenses.all, expenses.part};
}

QString balanceText(const LedgerTotals &totals)
{
    return QStringLiteral("Solde des recettes et dépenses: ") + totals.balance().format();
}

QString reconciledBalanceText(const LedgerTotals &totals)
{
    return QStringLiteral("dont soldes des rapprochées: ") + totals.reconciledBalance().format();
}

QString printedTotalText(EntryKind kind, data::Money total)
{
    return QStringLiteral("Montant total des ") + kindWordPlural(kind) + QStringLiteral(": ") +
           total.format();
}

bool isReconciledRecord(const data::RecordView &entry)
{
    return isReconciled(entry.asString(Rapprochement));
}

bool isOnDepositSlip(const data::Table &receipt)
{
    // A Piece holding only spaces counts as empty, so a flagged entry without a slip number is not
    // on a slip.
    return receipt.asBool(SurBordereauBanque) && !receipt.asString(Piece).trimmed().isEmpty();
}

QString deletionRefusal(EntryKind kind, const data::Table &entry)
{
    const QString word = kindWord(kind);
    // The rules are checked in a fixed order and the first one that applies wins, so a pointed fee
    // receipt is refused as pointed, not as a fee.
    if (isReconciled(entry.asString(Rapprochement)))
        return QStringLiteral("Impossible de supprimer cette %1.\rElle figure sur votre relevé bancaire.")
            .arg(word);
    const QString poste = entry.asString(Poste);
    // The fee rule applies to receipts only; an expense filed under the fee category falls through
    // to the later rules.
    if (isReceipt(kind) && poste == FeeCategory)
        return QStringLiteral(
            "Impossible de supprimer cette recette, elle est générée automatiquement.\rVous devez "
            "passez par la fiche Joueur et annuler sa ou ses cotisation(s).");
    // The opening-balance rule applies to both kinds.
    if (poste == OpeningBalanceCategory)
        return QStringLiteral("Impossible de supprimer cette %1, elle a été générée automatiquement\rlors du "
                              "changement de saison et elle sert notamment lors du bilan.")
            .arg(word);
    // The slip's total counts this receipt: deleting it would leave the
    // slip disagreeing with its lines.
    if (isReceipt(kind) && isOnDepositSlip(entry))
        return QStringLiteral(
            "Impossible de supprimer cette recette.\rElle figure sur un bordereau de remise.");
    // An empty text means the deletion may go ahead, after the officer answers deletionQuestion.
    return {};
}

QString deletionQuestion(EntryKind kind)
{
    return QStringLiteral("Etes-vous sûr de vouloir supprimer cette ") + kindWord(kind);
}

EntryLocks entryLocks(EntryKind kind, const data::Table &entry)
{
    EntryLocks locks;
    const QString poste = entry.asString(Poste);
    const bool fee = poste == FeeCategory;
    // A fee receipt is locked like a pointed entry whether or not it is pointed.
    if (fee || isReconciled(entry.asString(Rapprochement)))
        locks.date = locks.amount = locks.compte = locks.libelle = true;
    // The category lock depends on fee alone, so a pointed ordinary entry may still change
    // category.
    locks.poste = fee;
    if (isReceipt(kind) && isOnDepositSlip(entry))
        locks.amount = locks.compte = true;
    // The opening balance is found again by its category (balances, the
    // wizard, the season closing): it keeps it, and only its amount moves.
    if (poste == OpeningBalanceCategory) {
        // This runs last, so it overrides the earlier locks: a pointed opening balance ends with
        // its date, account, wording and category locked but its amount free.
        locks.amount = false;
        locks.poste = true;
    }
    return locks;
}

void setNewEntryDefaults(data::Table &entry, EntryKind kind, const QString &firstAccount, const QDate &today)
{
    entry.setValue(QStringLiteral("Genre"), isReceipt(kind) ? ReceiptGenre : ExpenseGenre);
    entry.setValue(QStringLiteral("Date"), today);
    entry.setValue(QStringLiteral("Compte"), firstAccount);
    // Both amount fields are zeroed whatever the kind, so the amount the kind does not use holds
    // zero rather than staying unset.
    entry.setValue(amountField(EntryKind::Receipt), 0.0);
    entry.setValue(amountField(EntryKind::Expense), 0.0);
    entry.clear(QStringLiteral("Nom du payeur"));
    entry.clear(QStringLiteral("Activite"));
    entry.setValue(SurBordereauBanque, false);
    entry.setValue(QStringLiteral("Justificatif"), false);
}

QString postRefusal(EntryKind kind, const data::Table &entry)
{
    // An invalid date, including a null one that was never set, is refused before anything else.
    if (!entry.asDate(QStringLiteral("Date")).isValid())
        return QStringLiteral("La date de l'opération n'existe pas.\rChoisissez-la dans le calendrier.");
    if (entry.asString(Poste).trimmed().isEmpty())
        return QStringLiteral("Vous devez choisir le poste d'affectation de cette %1.").arg(kindWord(kind));
    if (entry.asString(QStringLiteral("Compte")).trimmed().isEmpty())
        return QStringLiteral("Vous devez choisir le compte de cette %1.").arg(kindWord(kind));
    // Only the kind's own amount field is checked, and a zero or negative amount is refused.
    if (entry.asMoney(amountField(kind)) <= data::Money())
        return QStringLiteral("Vous devez mettre un montant de %1 positif !").arg(kindWord(kind));
    return {};
}

void numberNewEntry(data::ModuleData &md, data::Table &entry)
{
    // Only a record being inserted draws a number; an edited entry keeps the number it already
    // has.
    if (entry.state() == data::Table::State::Insert)
        entry.setValue(QStringLiteral("Num"), data::drawOperationNumber(md));
}

QStringList categoryChoices(data::ModuleData &md, EntryKind kind)
{
    QStringList names;
    // The kind picks which flag column of Postes marks a category as offered, one for receipts and
    // one for expenses.
    const QString flag = isReceipt(kind) ? QStringLiteral("TypeR") : QStringLiteral("TypeD");
    for (const data::Record &r :
         data::Query(md.session(), QStringLiteral("Postes")).where(flag, true).records()) {
        const QString name = r.asString(Poste);
        // Fee categories and unnamed rows are dropped; the others keep the order the query
        // returns.
        if (name != FeeCategory && !name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList accountChoices(const data::Parametres &p)
{
    QStringList names;
    // Account slots are read from 1 to 5. A blank or whitespace-only slot is skipped, but a kept
    // name is appended untrimmed.
    for (int k = 1; k <= 5; ++k)
        if (!p.compte[k].trimmed().isEmpty())
            names.append(p.compte[k]);
    return names;
}

} // namespace corvane::finances
