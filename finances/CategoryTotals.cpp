/*
 * Totals each ledger's amounts by category with sums computed in the store, merges names that
 * differ only in capitals into one line, sorts the lines with a French collator and rewrites
 * `Bilposte` from them in one transaction. globalDifference then adds up the lines' differences.
 */
#include "finances/CategoryTotals.h"

#include "data/Query.h"
#include "data/Session.h"
#include "finances/Entry.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace corvane::finances {

std::vector<CategoryTotal> computeCategoryTotals(data::Session &session)
{
    std::vector<CategoryTotal> totals;
    // Keyed by the lower-cased name, so the first spelling met keeps the line. Receipts are read
    // first, so a receipt's spelling wins over an expense's.
    QHash<QString, std::size_t> byFolded; // the name in small letters → its line
    for (EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        for (const auto &g :
             data::Query(session, ledgerTable(kind)).sumsBy(QStringLiteral("Poste"), {amountField(kind)})) {
            const QString name = g.key.toString();
            const QString folded = name.toLower();
            auto it = byFolded.find(folded);
            if (it == byFolded.end()) {
                it = byFolded.insert(folded, totals.size());
                totals.push_back({name, {}, {}});
            }
            CategoryTotal &line = totals[it.value()];
            (kind == EntryKind::Receipt ? line.receipts : line.expenses) += g.sums.at(0);
        }
    }
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps lines that the collator ranks equal in the order they were met.
    std::stable_sort(totals.begin(), totals.end(),
                     [&collator](const CategoryTotal &a, const CategoryTotal &b) {
                         return collator.compare(a.poste, b.poste) < 0;
                     });

    // Emptying the table and writing every row share one transaction, committed only after the
    // last row is saved.
    data::Session::Transaction tx(session);
    session.emptyTable(QStringLiteral("Bilposte"));
    const data::TableDef def = session.definition(QStringLiteral("Bilposte"));
    for (const CategoryTotal &t : totals) {
        data::Record row(def);
        row.setValue(QStringLiteral("Poste"), t.poste);
        row.setValue(QStringLiteral("Recette"), t.receipts.toDouble());
        row.setValue(QStringLiteral("Depense"), t.expenses.toDouble());
        row.setValue(QStringLiteral("Difference"), t.difference().toDouble());
        data::saveRecord(session, row);
    }
    tx.commit();
    return totals;
}

data::Money globalDifference(const std::vector<CategoryTotal> &totals)
{
    data::Money sum;
    for (const CategoryTotal &t : totals)
        sum += t.difference();
    return sum;
}

} // namespace corvane::finances
