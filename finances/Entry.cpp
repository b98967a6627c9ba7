/*
 * Maps Entry values to ledger records and back, and posts, rewrites, deletes and finds entries.
 * fill writes an entry's fields; entryOf reads them back along with the rowid. The rowid is how
 * updateEntry and removeEntry find the stored record. kindOf chooses the kind from the query's
 * table name. postEntry draws the operation number and saves within one transaction, then copies
 * the number and rowid into the caller's entry.
 */
#include "finances/Entry.h"

#include "data/ModuleData.h"
#include "data/OperationNumbers.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "finances/EntryFields.h"
#include "finances/ReservedWords.h"

namespace corvane::finances {

using namespace fields;

namespace {

EntryKind otherKind(EntryKind kind)
{
    return kind == EntryKind::Receipt ? EntryKind::Expense : EntryKind::Receipt;
}

void fill(data::Record &r, const Entry &e)
{
    r.setValue(Date, e.date);
    r.setValue(Poste, e.poste);
    r.setValue(Libelle, e.libelle);
    r.setValue(Compte, e.compte);
    // An empty genre takes the kind's own word, so every record written here carries one; a
    // non-empty genre is written as given.
    r.setValue(Genre,
               e.genre.isEmpty() ? (e.kind == EntryKind::Receipt ? ReceiptGenre : ExpenseGenre) : e.genre);
    // Only the entry's own amount field is written. On an update the other amount keeps the value
    // already stored in the record.
    r.setValue(amountField(e.kind), e.amount.toDouble());
    r.setValue(Num, e.num);
    r.setValue(Piece, e.piece);
    r.setValue(Rapprochement, e.rapprochement);
    r.setValue(Divers, e.divers);
    r.setValue(NomDuPayeur, e.nomDuPayeur);
    r.setValue(SurBordereauBanque, e.surBordereauBanque);
    r.setValue(Justificatif, e.justificatif);
    r.setValue(Activite, e.activite);
    r.setValue(Banque, e.banque);
    r.setValue(NumCheque, e.numCheque);
}

Entry entryOf(EntryKind kind, const data::Record &r)
{
    Entry e;
    e.kind = kind;
    e.date = r.asDate(Date);
    e.poste = r.asString(Poste);
    e.libelle = r.asString(Libelle);
    e.compte = r.asString(Compte);
    e.genre = r.asString(Genre);
    e.amount = r.asMoney(amountField(kind));
    e.num = int(r.asInt(Num));
    e.piece = r.asString(Piece);
    e.rapprochement = r.asString(Rapprochement);
    e.divers = r.asString(Divers);
    e.nomDuPayeur = r.asString(NomDuPayeur);
    e.surBordereauBanque = r.asBool(SurBordereauBanque);
    e.justificatif = r.asBool(Justificatif);
    e.activite = r.asString(Activite);
    e.banque = r.asString(Banque);
    e.numCheque = r.asString(NumCheque);
    e.rowid = r.rowid();
    return e;
}

EntryKind kindOf(const data::Query &query)
{
    for (const EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        if (query.definition().name == ledgerTable(kind))
            return kind;
    }
    // Thrown for a query on any table other than the two ledgers, matched by definition name.
    throw data::ProgrammingError(
        QStringLiteral("« %1 » n'est pas un livre de comptes").arg(query.definition().name));
}

data::Record storedRecord(data::ModuleData &md, const Entry &entry)
{
    if (!entry.isPosted())
        throw data::ProgrammingError(QStringLiteral("Écriture jamais enregistrée"));
    // Looks the record up by rowid in the kind's ledger; an entry deleted since it was read yields
    // no record and recordGone.
    auto r = ledger(md, entry.kind).whereRowid(entry.rowid).first();
    if (!r)
        throw data::recordGone(ledgerTable(entry.kind));
    return *r;
}

} // namespace

QString ledgerTable(EntryKind kind)
{
    return kind == EntryKind::Receipt ? QStringLiteral("Recettes") : QStringLiteral("Depenses");
}

QString amountField(EntryKind kind)
{
    return kind == EntryKind::Receipt ? QStringLiteral("Montant recette") : QStringLiteral("Montant depense");
}

bool Entry::isReconciled() const
{
    return finances::isReconciled(rapprochement);
}

data::Query ledger(data::ModuleData &md, EntryKind kind)
{
    return data::Query(md.session(), md.table(ledgerTable(kind))->tableName());
}

void postEntry(data::ModuleData &md, Entry &entry)
{
    if (entry.isPosted())
        throw data::ProgrammingError(QStringLiteral("Écriture déjà enregistrée"));
    data::Session &session = md.session();
    data::Record r(session.definition(md.table(ledgerTable(entry.kind))->tableName()));
    fill(r, entry);
    // The other kind's amount is set to zero here because fill leaves it untouched.
    r.setValue(amountField(otherKind(entry.kind)), 0.0);
    data::Session::Transaction tx(session);
    // The number is drawn in the same transaction as the save, so the two commit together.
    const int num = data::drawOperationNumber(md);
    r.setValue(Num, num);
    data::saveRecord(session, r);
    tx.commit();
    // The entry is changed only after the commit, so a throw leaves num and rowid untouched and
    // the entry still unposted.
    entry.num = num;
    entry.rowid = r.rowid();
}

void updateEntry(data::ModuleData &md, const Entry &entry)
{
    data::Record r = storedRecord(md, entry);
    fill(r, entry);
    data::saveRecord(md.session(), r);
}

bool removeEntry(data::ModuleData &md, const Entry &entry)
{
    if (!entry.isPosted())
        throw data::ProgrammingError(QStringLiteral("Écriture jamais enregistrée"));
    const auto r = ledger(md, entry.kind).whereRowid(entry.rowid).first();
    // An entry already gone returns false without calling removeRecord; otherwise removeRecord's
    // result is returned.
    return r && data::removeRecord(md.session(), *r);
}

std::vector<Entry> entries(const data::Query &query)
{
    const EntryKind kind = kindOf(query);
    std::vector<Entry> out;
    for (const data::Record &r : query.records())
        out.push_back(entryOf(kind, r));
    return out;
}

std::optional<Entry> firstEntry(const data::Query &query)
{
    const EntryKind kind = kindOf(query);
    const auto r = query.first();
    if (!r)
        return std::nullopt;
    return entryOf(kind, *r);
}

std::optional<Entry> entryByNumber(data::ModuleData &md, EntryKind kind, int num, const QString &poste)
{
    data::Query q = ledger(md, kind);
    q.where(Num, num);
    // An empty poste adds no category condition.
    if (!poste.isEmpty())
        q.where(Poste, poste);
    return firstEntry(q);
}

} // namespace corvane::finances
