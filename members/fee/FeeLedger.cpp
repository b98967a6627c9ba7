/*
 * Names the fields of "Joueurs" for each of the six payment groups, and finds, checks or deletes
 * fee receipts by their operation number. Every lookup pairs the number with the fee category, and
 * a number of zero or below finds nothing.
 */
#include "members/fee/FeeLedger.h"

#include "data/Table.h"
#include "finances/ReservedWords.h"

namespace corvane::members::fee {

const std::array<PaymentGroup, 6> &paymentGroups()
{
    // Built once, on first call, by an immediately invoked lambda; C++ makes that first
    // initialisation thread-safe.
    static const std::array<PaymentGroup, 6> groups = [] {
        std::array<PaymentGroup, 6> g;
        g[0] = {QStringLiteral("Cotisation"),     QStringLiteral("Paye"),
                QStringLiteral("Num cotisation"), QStringLiteral("Date de paiement"),
                QStringLiteral("Compte"),         QStringLiteral("Cotisation")};
        for (int k = 1; k <= 5; ++k) {
            // For k = 2 this gives "Accompte 2", "Paye acc2", "Num Accompte 2", "Date accompte 2",
            // "Compte 2" and the caption "Acompte 2".
            g[k] = {QStringLiteral("Accompte %1").arg(k),     QStringLiteral("Paye acc%1").arg(k),
                    QStringLiteral("Num Accompte %1").arg(k), QStringLiteral("Date accompte %1").arg(k),
                    QStringLiteral("Compte %1").arg(k),       QStringLiteral("Acompte %1").arg(k)};
        }
        return g;
    }();
    return groups;
}

bool locateFeeReceipt(data::Table &recettes, int num)
{
    if (num <= 0)
        return false;
    // Compound key: the number and the fee category must both match.
    return recettes.locate(QStringLiteral("Num;Poste"), {num, finances::FeeCategory});
}

std::optional<finances::Entry> feeReceipt(data::ModuleData &md, int num)
{
    if (num <= 0)
        return std::nullopt;
    return finances::entryByNumber(md, finances::EntryKind::Receipt, num, finances::FeeCategory);
}

bool feeReceiptReconciled(data::ModuleData &md, int num)
{
    const auto receipt = feeReceipt(md, num);
    return receipt && receipt->isReconciled();
}

bool removeFeeReceipt(data::ModuleData &md, int num)
{
    const auto receipt = feeReceipt(md, num);
    // False when there is no such fee receipt; otherwise whatever removeEntry reports.
    return receipt && finances::removeEntry(md, *receipt);
}

} // namespace corvane::members::fee
