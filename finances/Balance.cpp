/*
 * Builds the general balance. computeBalance reads the categories and each ledger's sums by
 * category, writeBalance stores the result as rows of bilan, and balancePie reads those rows back
 * for the pie charts. balancePie therefore depends on writeBalance's layout: the category rows
 * followed by exactly seven fixed rows. The helpers below turn amounts into the verdict text and
 * the export file name.
 */
#include "finances/Balance.h"

#include "data/Query.h"
#include "data/Session.h"
#include "finances/ReservedWords.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace corvane::finances {

namespace {

const QString Bilan = QStringLiteral("bilan");
const QString Poste = QStringLiteral("Poste");
const QString Blank = QStringLiteral("  ");

// Each category's total of one ledger, by exact name.
QHash<QString, data::Money> totalsByCategory(data::Session &session, EntryKind kind)
{
    QHash<QString, data::Money> out;
    for (const auto &g : data::Query(session, ledgerTable(kind)).sumsBy(Poste, {amountField(kind)}))
        out.insert(g.key.toString(), g.sums.at(0));
    return out;
}

void setAmount(data::Record &r, const QString &field, data::Money amount)
{
    // A zero amount leaves the field null, which is what shows as an empty cell.
    if (!amount.isZero())
        r.setValue(field, amount.toDouble());
}

} // namespace

QString cashTodayLine(const QDate &today)
{
    return QStringLiteral("En caisse au ") + today.toString(QStringLiteral("dd/MM/yyyy"));
}

GeneralBalance computeBalance(data::Session &session)
{
    GeneralBalance b;
    for (const data::Record &p : data::Query(session, QStringLiteral("Postes")).records()) {
        const QString name = p.asString(Poste);
        // Transfers between accounts have no line at all, neither forecasts nor sums.
        if (name == InternalTransferCategory)
            continue;
        BalanceLine line;
        line.num = int(p.asInt(QStringLiteral("Num")));
        line.designation = name;
        line.forecastReceipts = p.asMoney(QStringLiteral("Montant Prevu R"));
        line.forecastExpenses = p.asMoney(QStringLiteral("Montant prevu D"));
        b.forecastReceipts += line.forecastReceipts;
        b.forecastExpenses += line.forecastExpenses;
        b.categories.push_back(line);
    }
    QHash<QString, data::Money> receipts = totalsByCategory(session, EntryKind::Receipt);
    QHash<QString, data::Money> expenses = totalsByCategory(session, EntryKind::Expense);
    // The opening-balance line stays in categories with its forecasts, but its ledger sums go only
    // to the opening cash.
    b.openingReceipts = receipts.value(OpeningBalanceCategory);
    b.openingExpenses = expenses.value(OpeningBalanceCategory);
    for (BalanceLine &line : b.categories) {
        // take(): a second line of the same name gets nothing.
        if (line.designation == OpeningBalanceCategory)
            continue;
        // Sums of categories not found among the lines stay in the hash and count nowhere.
        line.receipts = receipts.take(line.designation);
        line.expenses = expenses.take(line.designation);
        b.receipts += line.receipts;
        b.expenses += line.expenses;
    }
    return b;
}

int writeBalance(data::Session &session, const GeneralBalance &b, const QDate &today)
{
    data::Session::Transaction tx(session);
    session.emptyTable(Bilan);
    const data::TableDef def = session.definition(Bilan);
    int rows = 0;
    const auto add = [&](int num, const QString &text, data::Money r, data::Money d, data::Money pr,
                         data::Money pd) {
        data::Record row(def);
        // A zero number leaves Num poste empty, which is how the fixed lines are written.
        if (num > 0)
            row.setValue(QStringLiteral("Num poste"), num);
        row.setValue(QStringLiteral("Designation"), text);
        setAmount(row, QStringLiteral("Recette"), r);
        setAmount(row, QStringLiteral("Depense"), d);
        setAmount(row, QStringLiteral("Prevu recette"), pr);
        setAmount(row, QStringLiteral("Prevu depense"), pd);
        data::saveRecord(session, row);
        return ++rows;
    };
    const data::Money none;
    // A signed figure goes to the receipts side when zero or more, to the
    // expenses side (keeping its sign) when below zero.
    const auto side = [](data::Money m, bool receipts) {
        // For example, a result of -150 gives an empty receipts cell and -150 in expenses, while
        // 150 goes to receipts only.
        return (m.isNegative() != receipts) ? m : data::Money();
    };
    for (const BalanceLine &l : b.categories)
        add(l.num, l.designation, l.receipts, l.expenses, l.forecastReceipts, l.forecastExpenses);
    add(0, Blank, none, none, none, none);
    add(0, TotalsLine, b.receipts, b.expenses, b.forecastReceipts, b.forecastExpenses);
    add(0, Blank, none, none, none, none);
    // With 5 categories, the rows are 1 to 5, then blank 6, totals 7, blank 8 and result 9.
    const int resultRow = add(0, ResultLine, side(b.result(), true), side(b.result(), false),
                              side(b.forecastResult(), true), side(b.forecastResult(), false));
    add(0, Blank, none, none, none, none);
    add(0, OpeningBalanceCategory, side(b.openingCash(), true), side(b.openingCash(), false), none, none);
    add(0, cashTodayLine(today), side(b.cashToday(), true), side(b.cashToday(), false), none, none);
    tx.commit();
    return resultRow;
}

QString plainNumber(data::Money amount)
{
    QLocale fr(QLocale::French, QLocale::France);
    fr.setNumberOptions(QLocale::OmitGroupSeparator);
    // Four decimals, then trailing zeros and a bare comma are removed: 12.5 gives "12,5000", then
    // "12,5"; 100 gives "100,0000", then "100", because only the zeros after the comma reach the
    // end.
    return fr.toString(amount.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral(",?0+$")));
}

Verdict balanceVerdict(data::Money result)
{
    if (result.isZero())
        return {QStringLiteral(" "), Tone::Neutral};
    if (result.isNegative())
        return {QStringLiteral("Votre bilan déficitaire de ") + plainNumber(result) +
                    QStringLiteral(" Euros"),
                Tone::Bad};
    return {QStringLiteral("Votre bilan est bénéficiaire de ") + plainNumber(result) +
                QStringLiteral(" Euros"),
            Tone::Good};
}

std::vector<PieSlice> groupSmallSlices(const std::vector<PieSlice> &slices)
{
    data::Money total;
    for (const PieSlice &s : slices)
        total += s.value;
    std::vector<PieSlice> out;
    data::Money others;
    for (const PieSlice &s : slices) {
        // Below 1 %: value × 100 < total, in whole ten-thousandths.
        if (s.value.units() * 100 < total.units())
            others += s.value;
        else
            out.push_back(s);
    }
    if (!others.isZero())
        out.push_back({QStringLiteral("Autres"), others});
    return out;
}

std::vector<PieSlice> balancePie(data::Session &session, EntryKind kind)
{
    const std::vector<data::Record> rows = data::Query(session, Bilan).records();
    const QString field = kind == EntryKind::Receipt ? QStringLiteral("Recette") : QStringLiteral("Depense");
    std::vector<PieSlice> slices;
    // The seven rows from the blank before "TOTAUX:" on are no category.
    for (std::size_t k = 0; k + 7 < rows.size(); ++k) {
        const data::Money value = rows[k].asMoney(field);
        // Null and zero cells both give no slice, so an empty side of a category is left out of
        // the pie.
        if (!rows[k].isNull(field) && !value.isZero())
            slices.push_back({rows[k].asString(QStringLiteral("Designation")), value});
    }
    return groupSmallSlices(slices);
}

QString balanceFileName(const QDate &today)
{
    // For example, 5 March 2026 gives "Bilan-5-3-2026.xlsx".
    return QStringLiteral("Bilan-%1-%2-%3.xlsx").arg(today.day()).arg(today.month()).arg(today.year());
}

} // namespace corvane::finances
