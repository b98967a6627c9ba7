/*
 * Computes the amounts on a travel-expense sheet, decides whether it may be booked, and links it
 * to one ledger expense. bookTravel and unbookTravel reload the stored sheet by rowid inside a
 * transaction, so they act on the saved record rather than the edit buffer. They keep En compta
 * and Num in step with the expense that postEntry writes or removeEntry deletes.
 */
#include "finances/Travel.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "finances/ReservedWords.h"

namespace corvane::finances {

namespace {

const QString Deplacements = QStringLiteral("Deplacements");
const QString Kilometres = QStringLiteral("Kilometres");
const QString PrixUnitaire = QStringLiteral("Prix unitaire");
const QString PrixTotal = QStringLiteral("Prix total");
const QString MontantGlobal = QStringLiteral("Montant global");
const QString EnCompta = QStringLiteral("En compta");
const QString Num = QStringLiteral("Num");

// Field names "Autres frais 1" to "Autres frais 3".
QString other(int k)
{
    return QStringLiteral("Autres frais %1").arg(k);
}

data::Record storedSheet(data::ModuleData &md, qint64 rowid)
{
    // The lookup uses the table's real name; a sheet that no longer exists throws recordGone.
    const auto r = data::Query(md.session(), md.table(Deplacements)->tableName()).whereRowid(rowid).first();
    if (!r)
        throw data::recordGone(Deplacements);
    return *r;
}

} // namespace

TravelAmounts travelAmounts(qint64 kilometres, double prixUnitaire, double autres1, double autres2,
                            double autres3)
{
    // Example: 120 km at 0.35 gives 42; adding 8, 0 and 0 of other costs gives a total of 50. Both
    // are narrowed to double without rounding.
    const long double mileage = static_cast<long double>(kilometres) * prixUnitaire;
    const long double total = mileage + autres1 + autres2 + autres3;
    return {static_cast<double>(mileage), static_cast<double>(total)};
}

void recomputeTravel(data::Table &sheet)
{
    const TravelAmounts a =
        travelAmounts(sheet.asInt(Kilometres), sheet.asDouble(PrixUnitaire), sheet.asDouble(other(1)),
                      sheet.asDouble(other(2)), sheet.asDouble(other(3)));
    // Writes only on change, except that a null field is filled even when the computed value
    // equals what asDouble reads from it.
    if (sheet.asDouble(PrixTotal) != a.prixTotal || sheet.isNull(PrixTotal))
        sheet.setValue(PrixTotal, a.prixTotal);
    if (sheet.asDouble(MontantGlobal) != a.montantGlobal || sheet.isNull(MontantGlobal))
        sheet.setValue(MontantGlobal, a.montantGlobal);
}

bool canBookTravel(const data::Table &sheet)
{
    if (!sheet.isActive() || sheet.isEmpty())
        return false;
    // Each required field must be both non-null and non-blank.
    for (const char *f : {"Date", "Nom", "Date reglement", "Objet", "Compte", "Poste"}) {
        if (sheet.isNull(QString::fromLatin1(f)) ||
            sheet.asString(QString::fromLatin1(f)).trimmed().isEmpty())
            return false;
    }
    return sheet.asMoney(MontantGlobal) > data::Money();
}

Entry travelExpense(const data::Record &sheet)
{
    Entry e;
    e.kind = EntryKind::Expense;
    // The ledger date is the payment date, not the sheet's date.
    e.date = sheet.asDate(QStringLiteral("Date reglement"));
    e.poste = sheet.asString(QStringLiteral("Poste"));
    e.compte = sheet.asString(QStringLiteral("Compte"));
    const QString nom = sheet.asString(QStringLiteral("Nom"));
    // The label is cut to 65 characters.
    e.libelle = (QStringLiteral("Remboursement frais de déplacement de ") + nom).left(65);
    e.amount = sheet.asMoney(MontantGlobal);
    e.justificatif = true;
    e.nomDuPayeur = nom;
    e.numCheque = sheet.asString(QStringLiteral("Num cheque"));
    e.piece = sheet.asString(QStringLiteral("Numero piece"));
    e.activite = sheet.asString(QStringLiteral("Activite"));
    e.divers = sheet.asString(QStringLiteral("Objet"));
    return e;
}

void bookTravel(data::ModuleData &md, qint64 sheetRowid)
{
    data::Session::Transaction tx(md.session());
    data::Record sheet = storedSheet(md, sheetRowid);
    // An already booked sheet returns before commit, so nothing changes.
    if (sheet.asBool(EnCompta))
        return;
    Entry e = travelExpense(sheet);
    // Checks the stored amount again, since canBookTravel only looked at the edit buffer.
    if (e.amount <= data::Money())
        throw data::StoreError(data::StoreError::Kind::General,
                               QStringLiteral("Le montant total de la fiche doit être supérieur à zéro."));
    // postEntry runs first because the number saved into Num is read from e afterwards.
    postEntry(md, e);
    sheet.setValue(Num, e.num);
    sheet.setValue(EnCompta, true);
    data::saveRecord(md.session(), sheet);
    tx.commit();
}

QString unbookTravel(data::ModuleData &md, qint64 sheetRowid)
{
    data::Session::Transaction tx(md.session());
    data::Record sheet = storedSheet(md, sheetRowid);
    if (!sheet.asBool(EnCompta))
        return {};
    // Finds the expense by the sheet's Num. A reconciled expense refuses and returns before
    // commit; if none is found, only the flag is cleared.
    if (const auto e = entryByNumber(md, EntryKind::Expense, int(sheet.asInt(Num)))) {
        if (e->isReconciled())
            return QStringLiteral(
                "Impossible de supprimer cette dépense.\rElle figure sur votre relevé bancaire.");
        removeEntry(md, *e);
    }
    sheet.setValue(EnCompta, false);
    data::saveRecord(md.session(), sheet);
    tx.commit();
    return {};
}

QString bookingCaption(bool booked)
{
    return booked ? QStringLiteral("Retirer l'écriture de la comptabilité")
                  : QStringLiteral("Ajouter l'écriture en comptabilité");
}

} // namespace corvane::finances
