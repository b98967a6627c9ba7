/*
 * Builds and prints the deposit slip report for cheques or cash. The header comes from the first
 * record of the slip's print copy, and the body rows come from a lines table the caller opens and
 * positions. For cash, the summary also shows the note and coin counts, read back from the slip
 * table by the slip's number. printSlip fills the print tables, opens and refreshes the lines
 * table, prints, then empties both tables. makeSlipReport therefore relies on the print tables
 * having been filled first.
 */
#include "finances/ui/SlipReports.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/StandardFrame.h"

#include <QLocale>

namespace corvane::finances {

namespace {

// The fixed rate of the euro in French francs, for the column the banks
// still print.
constexpr double FrancsPerEuro = 6.55957;

// The shortest floating-point form keeps all significant digits instead of rounding to cents. The
// decimal separator is the current locale's.
QString francs(double euros)
{
    return QLocale().toString(euros * FrancsPerEuro, 'f', QLocale::FloatingPointShortest);
}

} // namespace

std::unique_ptr<core::report::Report> makeSlipReport(data::ModuleData &md, SlipKind kind, data::Table &lines)
{
    using namespace core::report;
    const bool cheque = kind == SlipKind::Cheque;
    const data::Parametres &p = md.parametres();
    // Without a slip record, `text` gives empty strings, the date is invalid and the total is a
    // default Money, so the report is still built with blank fields.
    const std::optional<data::Record> slip = data::Query(md.session(), slipPrintTable(kind)).first();
    auto text = [&slip](const QString &field) { return slip ? slip->asString(field) : QString(); };
    auto report = std::make_unique<Report>(cheque ? QStringLiteral("BORDEREAU DE REMISE DE CHEQUES")
                                                  : QStringLiteral("BORDEREAU DE REMISE D'ESPECES"),
                                           PageSetup::portrait());
    report->setSource(&lines);
    addStandardFrame(*report, p);
    const double w = report->bandWidth();
    const TextStyle plain = TextStyle().size(10);
    const TextStyle bold = TextStyle(plain).bold();
    const TextStyle right = TextStyle(plain).align(Qt::AlignRight | Qt::AlignVCenter);

    Band &title = report->titleBand();
    title.setHeight(58);
    title.label(slipAccountNumberText(p, text(QStringLiteral("Compte"))), QRectF(0, 22, w / 2, 6), bold)
        .named(QStringLiteral("QRCompte"));
    title.label(p.proprietaire, QRectF(w / 2, 22, w / 2, 6), bold).named(QStringLiteral("QRNom"));
    const QDate date = slip ? slip->asDate(QStringLiteral("Date")) : QDate();
    title.label(QStringLiteral("Date de la remise:"), QRectF(0, 30, 40, 6), plain);
    title.label(date.toString(QStringLiteral("dd/MM/yyyy")), QRectF(40, 30, 40, 6), bold)
        .named(QStringLiteral("Date"));
    title.label(QStringLiteral("N° :"), QRectF(0, 37, 40, 6), plain);
    title.label(text(QStringLiteral("Numero")), QRectF(40, 37, 40, 6), bold).named(QStringLiteral("Numero"));
    title.label(text(QStringLiteral("Compte")), QRectF(w / 2, 30, w / 2, 6), plain)
        .named(QStringLiteral("Compte"));
    title.label(text(QStringLiteral("Commentaires")), QRectF(w / 2, 37, w / 2, 6), plain)
        .named(QStringLiteral("Commentaires"));

    // The name column takes what the amount columns leave. With a width of 190, a cheque slip
    // gives 110 for names, then 40 for euros and 40 for francs; a cash slip gives 150 for names
    // and 40 for euros.
    std::vector<Column> columns{
        {QStringLiteral("Nom"), QStringLiteral("Nom"), cheque ? w - 80 : w - 40},
        {QStringLiteral("Montant en Euros"), QStringLiteral("Montant"), 40, Qt::AlignRight}};
    if (cheque)
        columns.push_back({QStringLiteral("en Francs"), {}, 40, Qt::AlignRight, [&lines] {
                               return francs(lines.asDouble(QStringLiteral("Montant")));
                           }});
    addColumns(*report, columns);

    // Cash needs the taller summary to hold the counts box, which spans y 10 to 58.
    Band &summary = report->summary(cheque ? 16 : 60);
    const data::Money total = slip ? slip->asMoney(QStringLiteral("Montant")) : data::Money();
    // The total under the column of the amounts.
    const double amountLeft = cheque ? w - 80 : w - 40;
    summary.label(QStringLiteral("Montant total:"), QRectF(amountLeft - 40, 2, 40, 6), bold);
    summary
        .label(total.format(), QRectF(amountLeft, 2, 40, 6),
               TextStyle(bold).align(Qt::AlignRight | Qt::AlignVCenter))
        .named(QStringLiteral("MontantTotal"));
    if (cheque) {
        summary
            .label(QStringLiteral("Nb chèques: ") + text(QStringLiteral("Nb cheque")), QRectF(0, 2, 60, 6),
                   bold)
            .named(QStringLiteral("NbCheques"));
        return report;
    }
    // The notes and coins counted, read from the slip itself.
    const std::optional<data::Record> counts =
        data::Query(md.session(), slipTable(kind))
            .where(QStringLiteral("Numero"), text(QStringLiteral("Numero")).toInt())
            .first();
    summary.rectangle(QRectF(0, 10, 120, 48));
    summary.label(QStringLiteral("Détail des espèces"), QRectF(2, 11, 116, 6), bold);
    summary.label(QStringLiteral("Billets:"), QRectF(2, 17, 56, 5), bold);
    summary.label(QStringLiteral("Pièces:"), QRectF(62, 17, 56, 5), bold);
    // Indices below 7 go in the notes column at x 2 and the rest in the coins column at x 62, in
    // rows 4.5 high from y 22. For example, k 9 gives row 2 at y 31 and x 62.
    for (int k = 0; k < CashCountCount; ++k) {
        const bool note = k < 7;
        const int row = note ? k : k - 7;
        const double x = note ? 2 : 62;
        const QString count = counts ? counts->asString(cashCountFields()[k]) : QString();
        summary.label(cashCountCaptions()[k], QRectF(x, 22 + row * 4.5, 20, 4.5), plain);
        summary
            .label(count.isEmpty() ? QStringLiteral("0") : count, QRectF(x + 20, 22 + row * 4.5, 16, 4.5),
                   right)
            .named(cashCountFields()[k]);
    }
    return report;
}

void printSlip(data::ModuleData &md, SlipKind kind, const data::Table &slip, QWidget *parent)
{
    fillSlipPrintTables(md, kind, slip);
    {
        data::OpenedTable lines(md.table(slipLinesTable(kind)));
        lines->refresh();
        // After the refresh, the cursor is put on the first line before the report reads the
        // table.
        lines->first();
        auto report = makeSlipReport(md, kind, *lines.operator->());
        core::report::printReport(*report, md.parametres(), parent);
    }
    // The copies served their print only.
    md.session().emptyTable(slipPrintTable(kind));
    md.session().emptyTable(slipLinesTable(kind));
}

} // namespace corvane::finances
