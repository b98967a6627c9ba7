/*
 * Builds the reconciliation statement of one account and reads and words what the officer types
 * for it. computeStatement goes through the account's receipts and then its expenses up to the
 * date. It adds every amount into R and the unpointed ones into U, and copies each unpointed entry
 * into the work table that the pointing functions also use, emptied first. The parsers accept only
 * the typed forms described with them, and the text functions build the labels of the window and
 * the printed statement.
 */
#include "finances/Reconciliation.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"
#include "finances/Entry.h"
#include "finances/EntryFields.h"
#include "finances/Pointing.h"
#include "finances/ReservedWords.h"

#include <QRegularExpression>

namespace corvane::finances {

using namespace fields;

ReconciliationStatement computeStatement(data::ModuleData &md, const QString &account, const QDate &date,
                                         data::Money statementBalance)
{
    ReconciliationStatement s;
    s.account = account;
    s.date = date;
    s.statementBalance = statementBalance;
    data::Session &session = md.session();
    data::Session::Transaction tx(session);
    // The work table is emptied inside the transaction, so at the commit its old rows are replaced
    // by this statement's rows.
    session.emptyTable(WorkTable);
    for (const EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        const bool receipt = kind == EntryKind::Receipt;
        const QString amountName = amountField(kind);
        for (const data::Record &e : data::Query(session, ledgerTable(kind))
                                         .where(Compte, account)
                                         .where(Date, data::Op::LessOrEqual, date)
                                         .records()) {
            const data::Money amount = e.asMoney(amountName);
            // Receipts add and expenses subtract. Receipts of 100, of which 70 are pointed, plus
            // one unpointed expense of 20 give R = 80 and U = 10, so a statement balance of 70
            // makes the theoretical balance 80 and the statement correct.
            s.real += receipt ? amount : -amount;
            // A pointed entry counts only in R and is not copied.
            if (isReconciled(e.asString(Rapprochement)))
                continue;
            s.unpointed += receipt ? amount : -amount;
            addWorkRow(md, e, kind);
        }
    }
    tx.commit();
    return s;
}

std::optional<QDate> parseStatementDate(const QString &text)
{
    // The pattern requires a two-digit day and month and a four-digit year; fromString then
    // refuses a date like 31/02/2024 that has the right form.
    static const QRegularExpression form(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<data::Money> parseStatementAmount(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d+)(?:[.,](\\d{1,4}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    // More than 12 whole digits is refused, which keeps whole times 10000 within qint64.
    if (!m.hasMatch() || m.captured(2).size() > 12)
        return std::nullopt;
    const qint64 whole = m.captured(2).toLongLong();
    // Decimals are padded to four digits, so "12,5" gives a fraction of 5000 and 125000 units; the
    // sign is applied last, so "-0,5" gives -5000.
    const qint64 fraction = m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 units = whole * 10000 + fraction;
    return data::Money::fromUnits(m.captured(1).isEmpty() ? units : -units);
}

QString invalidDateText()
{
    return QStringLiteral("Vous devez mettre une date valide");
}

QString unpointedListText(const QString &dateText)
{
    return QStringLiteral("Liste des écritures non pointées dans le logiciel au ") + dateText;
}

QString statementBalanceText(const QString &dateText)
{
    return QStringLiteral("Solde sur le relevé bancaire au ") + dateText;
}

QString theoreticalPhrase(const QString &dateText)
{
    return QStringLiteral("Ecritures non pointées au ") + dateText +
           QStringLiteral(" moins le solde du relevé bancaire");
}

QString realPhrase(const QString &dateText)
{
    return QStringLiteral("Toutes les écritures (pointées et non pointées) au ") + dateText;
}

QString unpointedTotalText(data::Money unpointed)
{
    return QStringLiteral("Total des écritures non pointées: ") + unpointed.format();
}

QString verdictText(const ReconciliationStatement &s)
{
    // The statement is correct only when the difference is exactly zero.
    return s.correct() ? QStringLiteral("L'état de rapprochement bancaire est correct")
                       : QStringLiteral("L'état de rapprochement bancaire est incorrect");
}

} // namespace corvane::finances
