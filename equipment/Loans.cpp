/*
 * Supports loan records against the equipment register. It can fill a new loan's defaults and copy
 * an item's characteristics by designation. It can also check that a loan matches a register item
 * on all naming fields. recountLoans adds up the loan quantities per item in one transaction and
 * moves each item's current stock by the change in its lent count.
 */
#include "equipment/Loans.h"

#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "equipment/Register.h"

#include <QHash>

#include <vector>

namespace corvane::equipment {

namespace {

const QString Quantite = QStringLiteral("Quantite");
const QString NbPretes = QStringLiteral("Nb pretes");
const QString StockActuel = QStringLiteral("Stock actuel");
const QString EnPret = QStringLiteral("En pret");

// The six naming fields as one text; the unit separator cannot be typed.
template <class R> QString itemName(const R &record)
{
    QStringList parts;
    for (const QString &f : itemFields())
        parts.append(record.asString(f));
    return parts.join(QChar(0x1f));
}

} // namespace

void setNewLoanDefaults(data::Table &prets, const QDate &today)
{
    // A new loan starts with no size, zero quantity, deposit and price, unpaid, and lent on the
    // given date.
    prets.clear(QStringLiteral("Taille"));
    prets.setValue(Quantite, 0);
    prets.setValue(QStringLiteral("Caution"), 0.0);
    prets.setValue(QStringLiteral("Prix paye"), 0.0);
    prets.setValue(QStringLiteral("Paye"), false);
    prets.setValue(QStringLiteral("Date pret"), today);
}

bool copyItemCharacteristics(data::Session &session, data::Table &prets, const QString &designation)
{
    const std::vector<data::Record> items =
        data::Query(session, Materiels).where(QStringLiteral("Nom"), designation).records();
    // An empty designation, or one naming no item, changes nothing and returns false.
    if (designation.isEmpty() || items.empty())
        return false;
    const data::Record &item = items.back();
    // The table is put in edit mode only if needed, so the values land on the current record
    // without restarting an edit.
    if (!prets.isEditing())
        prets.edit();
    for (const char *f : {"Categorie", "Type", "Marque", "Fournisseur", "Taille", "Couleur"})
        prets.setValue(QString::fromLatin1(f), item.value(QString::fromLatin1(f)));
    return true;
}

bool loanNamesAnItem(data::Session &session, const data::Table &prets)
{
    data::Query q(session, Materiels);
    // Every naming field must match exactly; one differing field is enough for the loan to count
    // as naming no item.
    for (const QString &f : itemFields())
        q.where(f, prets.asString(f));
    return q.exists();
}

Recount recountLoans(data::Session &session)
{
    data::Session::Transaction tx(session);
    std::vector<data::Record> items = data::Query(session, Materiels).records();
    QHash<QString, int> itemOf; // the first item of each name
    // Walking backwards lets lower indexes overwrite higher ones. If items 0 and 3 share a name, 3
    // is inserted first and then replaced by 0.
    for (int k = int(items.size()) - 1; k >= 0; --k)
        itemOf.insert(itemName(items[k]), k);
    std::vector<qint64> lent(items.size(), 0);
    std::vector<bool> named(items.size(), false);
    Recount r;
    for (const data::Record &loan : data::Query(session, MatPrets).records()) {
        const auto found = itemOf.constFind(itemName(loan));
        // A loan naming no item adds nothing and is only counted as skipped.
        if (found == itemOf.cend()) {
            ++r.loansSkipped;
            continue;
        }
        lent[*found] += loan.asInt(Quantite);
        // An item is marked as on loan even when its loans' quantities sum to zero.
        named[*found] = true;
        ++r.loansCounted;
    }
    for (size_t k = 0; k < items.size(); ++k) {
        data::Record &item = items[k];
        const qint64 before = item.asInt(NbPretes);
        // Items whose count and flag already agree are not saved. An item whose name repeats an
        // earlier one gets zero and false, so any count it held is cleared.
        if (before == lent[k] && item.asBool(EnPret) == named[k])
            continue;
        // The stock moves by the change in the lent count. With 2 lent before, 5 now and a stock
        // of 10, it becomes 10 + 2 - 5 = 7.
        item.setValue(StockActuel, item.asInt(StockActuel) + before - lent[k]);
        item.setValue(NbPretes, lent[k]);
        item.setValue(EnPret, bool(named[k]));
        data::saveRecord(session, item);
    }
    tx.commit();
    return r;
}

} // namespace corvane::equipment
