/*
 * Builds the account and activity balances. One helper copies the receipts ledger and then the
 * expenses ledger into a result table, renaming fields on the way, and adds up each ledger's
 * amounts in the store, with the reconciled part kept apart. The public functions differ only in
 * the target table, the filter field and whether the cheque number is copied. namedAccounts and
 * accountCaption read the club settings' five account slots.
 */
#include "finances/AccountBalance.h"

#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "finances/Entry.h"
#include "finances/ReservedWords.h"

namespace corvane::finances {

namespace {

// Copies the entries of both ledgers where `field` equals `value` into
// `destination`, receipts first, and adds them up, the reconciled apart.
OperationTotals copyOperations(data::Session &session, const QString &destination, const QString &field,
                               const QString &value, bool withCheque)
{
    // Emptying the target and copying both ledgers commit together, and only after both kinds are
    // done.
    data::Session::Transaction tx(session);
    session.emptyTable(destination);
    OperationTotals totals;
    for (EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        const bool receipt = kind == EntryKind::Receipt;
        // Maps a ledger field to its name in the target table; an empty target name means the
        // field is not copied.
        QHash<QString, QString> renamed{
            {receipt ? QStringLiteral("Crédit") : QStringLiteral("Débit"), amountField(kind)},
            {QStringLiteral("Rapproche"), QStringLiteral("Rapprochement")},
            {QStringLiteral("Nom"), QStringLiteral("Nom du payeur")},
            // The other amount is left empty, not copied as 0.
            {receipt ? QStringLiteral("Débit") : QStringLiteral("Crédit"), QString()}};
        if (!withCheque)
            renamed.insert(QStringLiteral("Num cheque"), QString());
        const data::Query entries = data::Query(session, ledgerTable(kind)).where(field, value);
        entries.copyInto(destination, renamed);
        data::Money all, reconciled;
        // Sums are grouped by the reconciliation mark. For example, receipts of 100 marked
        // reconciled and 50 unmarked give credits 150 and reconciledCredits 100.
        for (const auto &g : entries.sumsBy(QStringLiteral("Rapprochement"), {amountField(kind)})) {
            all += g.sums.at(0);
            if (isReconciled(g.key.toString()))
                reconciled += g.sums.at(0);
        }
        (receipt ? totals.credits : totals.debits) = all;
        (receipt ? totals.reconciledCredits : totals.reconciledDebits) = reconciled;
    }
    tx.commit();
    return totals;
}

} // namespace

OperationTotals computeAccountBalance(data::Session &session, const QString &account)
{
    return copyOperations(session, QStringLiteral("Bilcompte"), QStringLiteral("Compte"), account, true);
}

OperationTotals computeActivityBalance(data::Session &session, const QString &activity)
{
    return copyOperations(session, QStringLiteral("Bilactivite"), QStringLiteral("Activite"), activity,
                          false);
}

QList<Account> namedAccounts(const data::Parametres &p)
{
    QList<Account> out;
    // The settings' arrays are indexed directly by account number 1 to 5. A name made only of
    // spaces is skipped, and a name that is kept is returned untrimmed.
    for (int k = 1; k <= 5; ++k)
        if (!p.compte[std::size_t(k)].trimmed().isEmpty())
            out.append({k, p.compte[std::size_t(k)]});
    return out;
}

QString accountCaption(const data::Parametres &p, int number)
{
    const std::size_t k = std::size_t(number);
    return (number == 2 ? QStringLiteral("Bilan du compte: ") : QStringLiteral("Bilan du compte:  ")) +
           p.compte[k] + QStringLiteral("  N° ") + p.numeroCompte[k] + QStringLiteral("  (") +
           p.banqueCompte[k] + QLatin1Char(')');
}

} // namespace corvane::finances
