/*
 * Keeps the work table of pointing rows and the ledger in step. buildPointingRows fills the table
 * with copies of one account's entries. Each later action finds a row's ledger entry again through
 * ledgerEntryOf, by its four key fields and its amount, and writes the mark into both in one
 * transaction. A ledger entry changed since it was copied is no longer found, so its row cannot be
 * pointed. Cheque-slip receipts are recognised among the rows by their Piece number, their ledger
 * entry's slip flag and its account.
 */
#include "finances/Pointing.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "finances/Entry.h"
#include "finances/EntryFields.h"
#include "finances/ReservedWords.h"
#include "finances/Slips.h"

namespace corvane::finances {

using namespace fields;

namespace {

const QString MontantRecette = QStringLiteral("Montant recette");
const QString MontantDepense = QStringLiteral("Montant depense");

EntryKind kindOfRow(const data::Record &row)
{
    // Any Genre other than the expense word is read as a receipt.
    return row.asString(Genre) == ExpenseGenre ? EntryKind::Expense : EntryKind::Receipt;
}

bool isPointed(const data::Record &r)
{
    return isReconciled(r.asString(Rapprochement));
}

void mark(data::Record &r, bool pointed)
{
    // Unpointing clears the field rather than writing an empty mark.
    if (pointed)
        r.setValue(Rapprochement, ReconciledMark);
    else
        r.clear(Rapprochement);
}

// Whether the row copies a receipt of cheque slip `number`.
bool onChequeSlip(data::ModuleData &md, const data::Record &row, int number)
{
    // The slip number is compared as text with the trimmed Piece, so 12 matches a Piece of " 12 ";
    // the costlier ledger lookup runs only after that.
    if (kindOfRow(row) != EntryKind::Receipt || row.asString(Piece).trimmed() != QString::number(number))
        return false;
    const std::optional<data::Record> entry = ledgerEntryOf(md, row);
    // The ledger entry must still match, carry the slip flag, and have an account that
    // takesAccount accepts for cheque slips, which keeps out cash-slip receipts carrying the same
    // number.
    return entry && entry->asBool(SurBordereauBanque) &&
           takesAccount(SlipKind::Cheque, md.parametres(), entry->asString(Compte));
}

} // namespace

void addWorkRow(data::ModuleData &md, const data::Record &entry, EntryKind kind)
{
    data::Record row(md.session().definition(WorkTable));
    // Only these fields, the kind's own amount and, for a receipt, the payer are copied, so an
    // expense row leaves the payer empty.
    for (const QString &f : {Date, Poste, Libelle, Compte, Num, Piece, Rapprochement, Divers, NumCheque})
        row.setValue(f, entry.value(f));
    row.setValue(Genre, kind == EntryKind::Receipt ? ReceiptGenre : ExpenseGenre);
    row.setValue(amountField(kind), entry.value(amountField(kind)));
    if (kind == EntryKind::Receipt)
        row.setValue(NomDuPayeur, entry.value(NomDuPayeur));
    data::saveRecord(md.session(), row);
}

int buildPointingRows(data::ModuleData &md, const QString &account, bool onlyUnpointed)
{
    data::Session &session = md.session();
    // Emptying and refilling share one transaction, and the commit publishes the whole new set of
    // rows together.
    data::Session::Transaction tx(session);
    session.emptyTable(WorkTable);
    int copied = 0;
    for (const EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        for (const data::Record &e :
             data::Query(session, ledgerTable(kind)).where(Compte, account).records()) {
            if (onlyUnpointed && isPointed(e))
                continue;
            addWorkRow(md, e, kind);
            ++copied;
        }
    }
    tx.commit();
    return copied;
}

std::optional<data::Record> ledgerEntryOf(data::ModuleData &md, const data::Record &row)
{
    const EntryKind kind = kindOfRow(row);
    const std::optional<data::Record> entry =
        data::Query::byKey(md.session(), ledgerTable(kind),
                           {row.value(Date), row.value(Poste), row.value(Libelle), row.value(Compte)})
            .first();
    // A key match whose amount differs counts as not found, so an entry whose amount was edited
    // since the copy is refused.
    if (!entry || entry->asMoney(amountField(kind)) != row.asMoney(amountField(kind)))
        return std::nullopt;
    return entry;
}

PointResult setPointed(data::ModuleData &md, qint64 rowid, bool pointed)
{
    data::Session::Transaction tx(md.session());
    std::optional<data::Record> row = data::Query(md.session(), WorkTable).whereRowid(rowid).first();
    if (!row)
        return PointResult::EntryNotFound;
    // This test comes before the ledger lookup, so a row already in the wanted state reports
    // Unchanged even when its entry is gone.
    if (isPointed(*row) == pointed)
        return PointResult::Unchanged;
    std::optional<data::Record> entry = ledgerEntryOf(md, *row);
    if (!entry)
        return PointResult::EntryNotFound;
    // The row and its entry are both marked and saved before the single commit.
    mark(*row, pointed);
    data::saveRecord(md.session(), *row);
    mark(*entry, pointed);
    data::saveRecord(md.session(), *entry);
    tx.commit();
    return PointResult::Done;
}

QString entryNotFoundText()
{
    return QStringLiteral(
        "Cette écriture a été modifiée ou supprimée dans la comptabilité depuis l'affichage "
        "de la liste.\rElle n'a pas été pointée.");
}

QStringList slipChoices(data::ModuleData &md)
{
    QStringList numbers;
    const std::vector<data::Record> rows = data::Query(md.session(), WorkTable).records();
    // For each slip the first work row on it decides: if that row is unpointed, the slip's number
    // is offered. The break stops at that row either way, and a slip with no work row is never
    // offered.
    for (const data::Record &slip : data::Query(md.session(), slipTable(SlipKind::Cheque)).records()) {
        const int number = int(slip.asInt(QStringLiteral("Numero")));
        for (const data::Record &row : rows) {
            if (!onChequeSlip(md, row, number))
                continue;
            if (!isPointed(row))
                numbers.append(QString::number(number));
            break;
        }
    }
    return numbers;
}

int pointSlip(data::ModuleData &md, int number)
{
    data::Session::Transaction tx(md.session());
    int pointed = 0;
    // Rows already pointed are skipped, so the count is of rows newly pointed.
    for (data::Record &row : data::Query(md.session(), WorkTable).records()) {
        if (isPointed(row) || !onChequeSlip(md, row, number))
            continue;
        // onChequeSlip has just found this entry through the same lookup, so entry holds a value
        // here.
        std::optional<data::Record> entry = ledgerEntryOf(md, row);
        mark(row, true);
        data::saveRecord(md.session(), row);
        mark(*entry, true);
        data::saveRecord(md.session(), *entry);
        ++pointed;
    }
    tx.commit();
    return pointed;
}

} // namespace corvane::finances
