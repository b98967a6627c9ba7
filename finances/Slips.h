#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace corvane::data {
class ModuleData;
struct Parametres;
class Record;
class Table;
} // namespace corvane::data

namespace corvane::finances {

// Deposit slips: the receipts the club takes to its bank in one go. A cheque
// slip takes the receipts of every account but the two cash accounts, a cash
// slip those of the cash accounts. A receipt is on a slip when it is of the
// slip's kind of account and its `Piece` holds the slip's number; cheque and
// cash slips are numbered independently. No widget here.
enum class SlipKind { Cheque, Cash };

// "BBanque" / "BEspeces", and the tables the printed slip is read from.
QString slipTable(SlipKind kind);
QString slipPrintTable(SlipKind kind); // "BBanqueNum" / "BEspecesNum"
QString slipLinesTable(SlipKind kind); // "BBanqueNom" / "BEspecesNom"

// Whether a receipt booked on `compte` belongs on a slip of the kind.
bool takesAccount(SlipKind kind, const data::Parametres &p, const QString &compte);
// The accounts a slip may be deposited into: every named account for cash,
// the named accounts less the cash accounts for cheques, in settings order.
QStringList slipAccountChoices(SlipKind kind, const data::Parametres &p);

// The values of a new slip: today, no amount, the first account, not handed
// in, and no cheque or every note and coin counted zero.
void setNewSlipDefaults(data::Table &slip, SlipKind kind, const QString &firstAccount,
                        const QDate &today = QDate::currentDate());

// One line of a slip's tick list: an eligible receipt, ticked when it is on
// the slip.
struct SlipLine {
    QString payer;
    data::Money amount;
    int num = 0;
    bool ticked = false;
    // "DUPONT Jean   30,00 €"
    QString text() const;
};

// The receipts a slip numbered `number` may take, in the ledger's order of
// entry: those on no slip (unticked) and those on this one (ticked). A
// number of 0 is a slip not yet numbered. Transfers between the club's
// accounts never show.
std::vector<SlipLine> slipLines(data::ModuleData &md, SlipKind kind, int number);

// The receipts on the slip, in the ledger's order of entry.
std::vector<data::Record> receiptsOnSlip(data::ModuleData &md, SlipKind kind, int number);

// Why no receipt may be ticked on the slip the cursor is on: no number yet,
// or a number another slip of the kind already has. Empty when one may.
QString tickRefusal(data::ModuleData &md, SlipKind kind, const data::Table &slip);

// Puts the receipt of `line` on the slip the cursor is on (`tick`) or takes
// it off, and posts the slip with its total and count moved, as one
// transaction: a refused post leaves the receipt as it was and the slip's
// edit buffer as before the tick. The receipt is found again by payer,
// operation number and amount, and must still be off every slip (to tick)
// or on this one (to untick): false, with nothing written, when it is not.
// Throws KeyViolation (the slip's number already used) or StoreError.
bool tickReceipt(data::ModuleData &md, SlipKind kind, data::Table &slip, const SlipLine &line, bool tick);

// The slip's note-and-coin total: the fifteen counts, largest note first,
// times their face values, added in extended precision and rounded to the
// ten-thousandth.
inline constexpr int CashCountCount = 15;
using CashCounts = std::array<int, CashCountCount>;
const std::array<QString, CashCountCount> &cashCountFields();   // "B500" … "P01"
const std::array<QString, CashCountCount> &cashCountCaptions(); // "500 €" … "0.01 €"
data::Money cashTotal(const CashCounts &counts);
CashCounts cashCounts(const data::Table &slip);
// "Total: 43,5" (the shortest form of the amount, no currency sign).
QString cashTotalText(data::Money total);
// The warning when the counts do not add up to the slip's amount; empty when they do.
QString cashMismatchWarning(const data::Table &slip);

// Whether the slip is frozen: handed in to the bank.
bool isHandedIn(const data::Table &slip);

// Deleting a slip: refused once handed in; the question; the status texts.
QString slipDeletionRefusal(SlipKind kind, const data::Table &slip);
QString slipDeletionQuestion(SlipKind kind);
QString slipDeletionProgress(const data::Table &slip);
QString slipDeletionDone(SlipKind kind);
// Takes every receipt off the slip and deletes it, as one transaction.
void removeSlip(data::ModuleData &md, SlipKind kind, data::Table &slip);

// Fills the print tables of the slip the cursor is on: one copy of the slip
// and one line per receipt on it, both emptied first.
void fillSlipPrintTables(data::ModuleData &md, SlipKind kind, const data::Table &slip);
// "Compte: " and the bank account number of the account the slip names.
QString slipAccountNumberText(const data::Parametres &p, const QString &compte);

// "1 bordereau", "2 bordereaux".
QString slipCountText(int count);

} // namespace corvane::finances
