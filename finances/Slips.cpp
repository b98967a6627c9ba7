/*
 * Deposit-slip logic over the Recettes ledger and the slip tables. A receipt is linked to a slip
 * by writing the slip's number into its Piece and setting SurBordereauBanque. slipLines builds the
 * tick list, tickRefusal checks the slip's number before any tick, and tickReceipt moves one
 * receipt on or off while adjusting the slip's Montant and cheque count in the same transaction.
 * removeSlip unlinks every receipt before deleting the slip, and fillSlipPrintTables rebuilds the
 * print tables from the slip and its receipts. Cash slips also carry note and coin counts, whose
 * total cashMismatchWarning compares with Montant.
 */
#include "finances/Slips.h"

#include "data/ModuleData.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "finances/EntryFields.h"
#include "finances/Ledger.h"
#include "finances/ReservedWords.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace corvane::finances {

using namespace fields;

namespace {

// Names of the receipts ledger and of the slip fields this file reads and writes, spelt once here.
const QString Recettes = QStringLiteral("Recettes");
const QString Numero = QStringLiteral("Numero");
const QString Montant = QStringLiteral("Montant");
const QString NbCheque = QStringLiteral("Nb cheque");
const QString RemisEnBanque = QStringLiteral("Remis en banque");
const QString MontantRecette = QStringLiteral("Montant recette");

// A blank name is never cash; without this check, an empty cash-account setting would match a
// receipt whose Compte is empty.
bool isCash(const data::Parametres &p, const QString &compte)
{
    const QString name = compte.trimmed();
    if (name.isEmpty())
        return false;
    return name == p.premiereCaisse.trimmed() || name == p.secondeCaisse.trimmed();
}

// Piece holds the slip number as plain decimal text (12 gives "12"), and onSlip and receiptsOnSlip
// compare against this same form.
QString pieceOf(int number)
{
    return QString::number(number);
}

// A receipt a slip of the kind may hold at all.
bool eligible(SlipKind kind, const data::Parametres &p, const data::Record &r)
{
    // A receipt in InternalTransferCategory is excluded even when its account is of the right
    // kind.
    return takesAccount(kind, p, r.asString(Compte)) && r.asString(Poste) != InternalTransferCategory;
}

// A receipt counts as free only when both the flag is clear and Piece is blank; either one set is
// enough to keep it off the tick list of other slips.
bool offEverySlip(const data::Record &r)
{
    return !r.asBool(SurBordereauBanque) && r.asString(Piece).trimmed().isEmpty();
}

// Number 0 never matches, so a slip with no number has no receipts, even one whose Piece reads
// "0".
bool onSlip(const data::Record &r, int number)
{
    return number != 0 && r.asString(Piece).trimmed() == pieceOf(number);
}

// The receipt of a tick-list line, as it must stand before the tick.
std::optional<data::Record> lineReceipt(data::ModuleData &md, SlipKind kind, const SlipLine &line, bool tick,
                                        int number)
{
    const data::Parametres &p = md.parametres();
    // The query narrows by operation number only; payer, amount and eligibility are checked again,
    // so a line whose receipt has since been edited finds nothing and the tick is refused.
    for (data::Record &r : data::Query(md.session(), Recettes).where(Num, line.num).records()) {
        if (r.asString(NomDuPayeur) != line.payer || r.asMoney(MontantRecette) != line.amount ||
            !eligible(kind, p, r))
            continue;
        // Ticking needs a free receipt and unticking needs one on this slip, so ticking twice or
        // unticking a receipt held by another slip returns nullopt.
        if (tick ? offEverySlip(r) : onSlip(r, number))
            return std::move(r);
    }
    return std::nullopt;
}

// Saves at once, so callers wrap it in a transaction. Taking a receipt off clears both Piece and
// the flag, which makes offEverySlip true again.
void markReceipt(data::Session &session, data::Record &receipt, int number, bool on)
{
    if (on)
        receipt.setValue(Piece, pieceOf(number));
    else
        receipt.clear(Piece);
    receipt.setValue(SurBordereauBanque, on);
    data::saveRecord(session, receipt);
}

} // namespace

QString slipTable(SlipKind kind)
{
    return kind == SlipKind::Cheque ? QStringLiteral("BBanque") : QStringLiteral("BEspeces");
}

QString slipPrintTable(SlipKind kind)
{
    return slipTable(kind) + QStringLiteral("Num");
}

QString slipLinesTable(SlipKind kind)
{
    return slipTable(kind) + QStringLiteral("Nom");
}

bool takesAccount(SlipKind kind, const data::Parametres &p, const QString &compte)
{
    // Cheque slips take every account that is not cash, including a blank Compte, because isCash
    // returns false for a blank name.
    return isCash(p, compte) == (kind == SlipKind::Cash);
}

QStringList slipAccountChoices(SlipKind kind, const data::Parametres &p)
{
    // For cash slips every choice passes, cash accounts included; cheque slips drop the two cash
    // accounts. The order is that of accountChoices.
    QStringList names;
    for (const QString &name : accountChoices(p))
        if (kind == SlipKind::Cash || !isCash(p, name))
            names.append(name);
    return names;
}

void setNewSlipDefaults(data::Table &slip, SlipKind kind, const QString &firstAccount, const QDate &today)
{
    slip.setValue(QStringLiteral("Date"), today);
    slip.setValue(Montant, 0.0);
    slip.setValue(Compte, firstAccount);
    slip.setValue(RemisEnBanque, false);
    // Cheque slips keep a cheque count, while cash slips keep one count per note and coin, all set
    // to zero.
    if (kind == SlipKind::Cheque)
        slip.setValue(NbCheque, 0);
    else
        for (const QString &count : cashCountFields())
            slip.setValue(count, 0);
}

QString SlipLine::text() const
{
    return payer + QStringLiteral("   ") + amount.format();
}

std::vector<SlipLine> slipLines(data::ModuleData &md, SlipKind kind, int number)
{
    const data::Parametres &p = md.parametres();
    std::vector<SlipLine> lines;
    // Walks every receipt in query order. Receipts on another slip are skipped, so with number 0
    // only free receipts are listed.
    for (const data::Record &r : data::Query(md.session(), Recettes).records()) {
        if (!eligible(kind, p, r))
            continue;
        const bool free = offEverySlip(r);
        if (!free && !onSlip(r, number))
            continue; // on another slip
        // Any receipt that is not free and reaches this point is on this slip, so it is shown
        // ticked.
        lines.push_back({.payer = r.asString(NomDuPayeur),
                         .amount = r.asMoney(MontantRecette),
                         .num = int(r.asInt(Num)),
                         .ticked = !free});
    }
    return lines;
}

std::vector<data::Record> receiptsOnSlip(data::ModuleData &md, SlipKind kind, int number)
{
    const data::Parametres &p = md.parametres();
    std::vector<data::Record> found;
    // Returns nothing for number 0, so receipts whose Piece reads "0" are never gathered.
    if (number == 0)
        return found;
    // Cheque and cash slips are numbered independently, so the same Piece may belong to a slip of
    // the other kind; the account filter keeps only this kind.
    for (data::Record &r : data::Query(md.session(), Recettes).where(Piece, pieceOf(number)).records())
        if (takesAccount(kind, p, r.asString(Compte)))
            found.push_back(std::move(r));
    return found;
}

QString tickRefusal(data::ModuleData &md, SlipKind kind, const data::Table &slip)
{
    const int number = int(slip.asInt(Numero));
    // A null or zero number is refused before the uniqueness check.
    if (slip.isNull(Numero) || number == 0)
        return QStringLiteral("Vous devez donner d'abord un numéro de bordereau de remise");
    // A slip not yet stored has no place of its own; any stored slip with
    // that number is another one.
    const qint64 own = slip.state() == data::Table::State::Insert ? 0 : slip.bookmark().rowid;
    // Example: a stored slip with rowid 7 and Numero 12 skips its own row; any other row numbered
    // 12 refuses. A slip still being inserted uses own = 0, so every match refuses.
    for (const data::Record &other :
         data::Query(md.session(), slipTable(kind)).where(Numero, number).records())
        if (other.rowid() != own)
            return QStringLiteral("Le numéro %1 est déjà celui d'un autre bordereau de remise.\r"
                                  "Donnez le numéro du document de la banque.")
                .arg(number);
    return {};
}

bool tickReceipt(data::ModuleData &md, SlipKind kind, data::Table &slip, const SlipLine &line, bool tick)
{
    // The number comes from the slip's buffer, which may not be saved yet.
    const int number = int(slip.asInt(Numero));
    // The lookup and all writes share this transaction; returning false before commit leaves
    // nothing written.
    data::Session::Transaction tx(md.session());
    std::optional<data::Record> receipt = lineReceipt(md, kind, line, tick, number);
    if (!receipt)
        return false;
    // Remembers whether editing was already under way, so a failure cancels only an edit started
    // here.
    const bool wasEditing = slip.isEditing();
    if (!wasEditing)
        slip.edit();
    // Old buffer values are kept because the rollback does not restore the slip's unposted buffer.
    const QVariant oldAmount = slip.value(Montant);
    const QVariant oldCount = kind == SlipKind::Cheque ? slip.value(NbCheque) : QVariant();
    try {
        markReceipt(md.session(), *receipt, number, tick);
        const data::Money amount = slip.asMoney(Montant);
        // Adds or subtracts in Money, then stores a double. Example: 120.00 with a 30.00 line
        // ticked gives 150.0; unticking it gives 90.0 back.
        slip.setValue(Montant, (tick ? amount + line.amount : amount - line.amount).toDouble());
        if (kind == SlipKind::Cheque)
            slip.setValue(NbCheque, slip.asInt(NbCheque) + (tick ? 1 : -1));
        // Posting comes before commit, so a refused post (for example a duplicate number) throws,
        // and the receipt's save is rolled back with the transaction.
        slip.post();
        tx.commit();
    } catch (...) {
        // The receipt goes back with the rollback; the slip's buffer is put
        // back by hand, still editing for the officer to correct.
        slip.setValue(Montant, oldAmount);
        if (kind == SlipKind::Cheque)
            slip.setValue(NbCheque, oldCount);
        if (!wasEditing)
            slip.cancel();
        // Rethrows so the caller can report the error, with the slip still editing when it was
        // editing before.
        throw;
    }
    return true;
}

const std::array<QString, CashCountCount> &cashCountFields()
{
    // The index order matches cashCountCaptions and the face values in cashTotal: largest note
    // first, smallest coin last.
    static const std::array<QString, CashCountCount> fields = {
        QStringLiteral("B500"), QStringLiteral("B200"), QStringLiteral("B100"), QStringLiteral("B50"),
        QStringLiteral("B20"),  QStringLiteral("B10"),  QStringLiteral("B5"),   QStringLiteral("P2"),
        QStringLiteral("P1"),   QStringLiteral("P050"), QStringLiteral("P020"), QStringLiteral("P010"),
        QStringLiteral("P05"),  QStringLiteral("P02"),  QStringLiteral("P01")};
    return fields;
}

const std::array<QString, CashCountCount> &cashCountCaptions()
{
    static const std::array<QString, CashCountCount> captions = {
        QStringLiteral("500 €"),  QStringLiteral("200 €"),  QStringLiteral("100 €"),
        QStringLiteral("50 €"),   QStringLiteral("20 €"),   QStringLiteral("10 €"),
        QStringLiteral("5 €"),    QStringLiteral("2 €"),    QStringLiteral("1 €"),
        QStringLiteral("0.50 €"), QStringLiteral("0.20 €"), QStringLiteral("0.10 €"),
        QStringLiteral("0.05 €"), QStringLiteral("0.02 €"), QStringLiteral("0.01 €")};
    return captions;
}

data::Money cashTotal(const CashCounts &counts)
{
    // Sums in long double, scales to ten-thousandths and rounds to nearest. Example: two 20 notes,
    // three 1 coins and one 0.50 coin give 43.5, which becomes 435000 units.
    static constexpr std::array<long double, CashCountCount> faces = {
        500.0L, 200.0L, 100.0L, 50.0L, 20.0L, 10.0L, 5.0L, 2.0L, 1.0L, 0.5L, 0.2L, 0.1L, 0.05L, 0.02L, 0.01L};
    long double total = 0;
    for (int k = 0; k < CashCountCount; ++k)
        total += faces[k] * counts[k];
    return data::Money::fromUnits(std::llround(total * 10000.0L));
}

CashCounts cashCounts(const data::Table &slip)
{
    // Zero-initialised; each count is read by field name in cashCountFields order.
    CashCounts counts{};
    for (int k = 0; k < CashCountCount; ++k)
        counts[k] = int(slip.asInt(cashCountFields()[k]));
    return counts;
}

QString cashTotalText(data::Money total)
{
    QLocale locale;
    // Uses the default locale's decimal sign with no grouping; FloatingPointShortest drops
    // trailing zeros, so 43.50 shows as 43,5 or 43.5 depending on the locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Total: ") + locale.toString(total.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QString cashMismatchWarning(const data::Table &slip)
{
    // Both sides are Money, and the count total is already rounded by cashTotal. A 50.00 slip
    // holding one 50 note gives an empty result.
    if (slip.asMoney(Montant) == cashTotal(cashCounts(slip)))
        return {};
    return QStringLiteral(
        "Le répartition en pièces et billets ne correspond pas au\rtotal des sommes figurant "
        "sur le bordereau, veuillez corriger\rle montant du bordereau ou la répartition des "
        "espèces pour valider");
}

bool isHandedIn(const data::Table &slip)
{
    return slip.asBool(RemisEnBanque);
}

QString slipDeletionRefusal(SlipKind kind, const data::Table &slip)
{
    // Only a handed-in slip is refused; an empty text lets deletion go ahead.
    if (!isHandedIn(slip))
        return {};
    return kind == SlipKind::Cheque
               ? QStringLiteral("Ce bordereau de remise a été remis en banque.\r\rImpossible de le supprimer")
               : QStringLiteral("Ce bordereau a été remis en banque.\r\rImpossible de le supprimer");
}

QString slipDeletionQuestion(SlipKind kind)
{
    return kind == SlipKind::Cheque
               ? QStringLiteral("Etes-vous sûr de vouloir supprimer ce bordereau de remise de chèque ?")
               : QStringLiteral("Etes-vous sûr de vouloir supprimer ce bordereau de remise d'espèces ?");
}

QString slipDeletionProgress(const data::Table &slip)
{
    return QStringLiteral("Suppression du bordereau %1 en cours ...").arg(slip.asInt(Numero));
}

QString slipDeletionDone(SlipKind kind)
{
    return kind == SlipKind::Cheque ? QStringLiteral("Suppression du bordereau de remise de chèque effectué")
                                    : QStringLiteral("Suppression du bordereau de remise d'espèces effectué");
}

void removeSlip(data::ModuleData &md, SlipKind kind, data::Table &slip)
{
    // Unlinks the receipts first, then deletes the slip. If anything throws before commit, both
    // steps are left undone together.
    data::Session::Transaction tx(md.session());
    for (data::Record &r : receiptsOnSlip(md, kind, int(slip.asInt(Numero))))
        markReceipt(md.session(), r, 0, false);
    slip.remove();
    tx.commit();
}

void fillSlipPrintTables(data::ModuleData &md, SlipKind kind, const data::Table &slip)
{
    data::Session &session = md.session();
    data::Session::Transaction tx(session);
    // Both print tables are emptied, so they only ever hold the slip being printed.
    session.emptyTable(slipPrintTable(kind));
    session.emptyTable(slipLinesTable(kind));
    // Every field the print copy has, taken by name from the slip.
    data::Record copy(session.definition(slipPrintTable(kind)));
    // Only fields that both tables share are copied; print fields the slip lacks stay unset.
    for (const data::FieldDef &f : copy.definition().fields)
        if (slip.definition().fieldIndex(f.name) >= 0)
            copy.setValue(f.name, slip.value(f.name));
    data::saveRecord(session, copy);
    const int number = int(slip.asInt(Numero));
    const data::TableDef &linesDef = session.definition(slipLinesTable(kind));
    for (const data::Record &r : receiptsOnSlip(md, kind, number)) {
        data::Record line(linesDef);
        // Every line repeats the slip number and copies the receipt's operation number, payer and
        // amount.
        line.setValue(Numero, number);
        line.setValue(QStringLiteral("Num ecriture"), r.value(Num));
        line.setValue(QStringLiteral("Nom"), r.value(NomDuPayeur));
        line.setValue(Montant, r.value(MontantRecette));
        data::saveRecord(session, line);
    }
    tx.commit();
}

QString slipAccountNumberText(const data::Parametres &p, const QString &compte)
{
    // Checks settings slots 1 to 5, skips blank ones and takes the first exact match. With no
    // match the text is just the prefix.
    for (int k = 1; k <= 5; ++k)
        if (!p.compte[k].trimmed().isEmpty() && p.compte[k] == compte)
            return QStringLiteral("Compte: ") + p.numeroCompte[k];
    return QStringLiteral("Compte: ");
}

QString slipCountText(int count)
{
    // Both 0 and 1 take the singular: "0 bordereau", "1 bordereau", "2 bordereaux".
    return QString::number(count) +
           (count < 2 ? QStringLiteral(" bordereau") : QStringLiteral(" bordereaux"));
}

} // namespace corvane::finances
