/*
 * Turns a periodic request into a series of dated entries and writes them. periodicRefusal checks
 * the typed request, periodicDates spaces the dates by the period's length in months,
 * periodicEntries copies the request into one Entry for each date, and generatePeriodic passes
 * them to planEntries and then writePlanned. Period names and lengths come from one table, so the
 * choices offered and the lengths found always agree. Only the category list and generatePeriodic
 * touch the database.
 */
#include "finances/Periodic.h"

#include "data/ModuleData.h"
#include "data/Query.h"
#include "finances/ReservedWords.h"

namespace corvane::finances {

namespace {

struct Period {
    const char *name;
    int months;
};
// The names serve both as the choices offered and as the keys periodMonths matches exactly, so
// adding a period takes one new row here.
constexpr Period Periods[] = {
    {"Mensuelle", 1}, {"Bimensuelle", 2}, {"Trimestrielle", 3}, {"Semestrielle", 6}};

int dayIn(int day, int month)
{
    // February days above 29 are capped at 29; the caller then handles a 29 in a common year.
    if (month == 2)
        return day > 29 ? 29 : day;
    // Only 31 is shortened in the 30-day months; every other day is valid there.
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31)
        return 30;
    return day;
}

} // namespace

QStringList periodChoices()
{
    QStringList out;
    for (const Period &p : Periods)
        out.append(QString::fromLatin1(p.name));
    return out;
}

int periodMonths(const QString &period)
{
    for (const Period &p : Periods) {
        if (period == QLatin1String(p.name))
            return p.months;
    }
    // An unknown or empty name gives 0, so periodicDates returns no date and nothing is generated.
    return 0;
}

QStringList periodicCategoryChoices(data::ModuleData &md)
{
    QStringList out;
    const QString poste = QStringLiteral("Poste");
    for (const data::Record &r :
         data::Query(md.session(), md.table(QStringLiteral("Postes"))->tableName()).records()) {
        // Every row of Postes except the fee category is offered, whatever its receipt or expense
        // flags.
        if (r.asString(poste) != FeeCategory)
            out.append(r.asString(poste));
    }
    return out;
}

QList<QDate> periodicDates(const QDate &start, int months, int count)
{
    QList<QDate> out;
    // An invalid start or a period of zero months gives an empty list; so does a count of zero or
    // less, because the loop never runs.
    if (!start.isValid() || months <= 0)
        return out;
    for (int k = 0; k < count; ++k) {
        // Months are counted as a zero-based index from January of the start year, so years carry
        // over: a start on 15 November every 3 months gives indexes 10, 13 and 16, that is 15
        // November, then 15 February and 15 May of the next year.
        const int index = start.month() - 1 + k * months;
        const int year = start.year() + index / 12;
        const int month = index % 12 + 1;
        QDate d(year, month, dayIn(start.day(), month));
        // 29 February of a common year: the day before.
        if (!d.isValid())
            d = QDate(year, month, dayIn(start.day(), month) - 1);
        out.append(d);
    }
    return out;
}

std::optional<InputRefusal> periodicRefusal(const PeriodicRequest &r)
{
    using namespace periodic;
    const auto refuse = [](const char *text, const QString &field) {
        return std::optional<InputRefusal>(InputRefusal{QString::fromUtf8(text), field});
    };
    // The checks stop at the first failure and name the field it concerns.
    if (!r.kind)
        return refuse("Vous devez donner le type d'écritures à générer", Kind);
    if (r.count <= 0)
        return refuse("Vous devez donner un nombre de mensualités\rpour les écritures à générer", Count);
    if (!r.start.isValid())
        return refuse("Vous devez donner une date pour la première\rdes mensualités à générer", Start);
    const QString amount = r.amount.trimmed();
    if (amount.isEmpty())
        return refuse("Vous devez donner un montant pour les écritures à générer", Amount);
    // A text that Money::parse cannot read is refused with its own message, separate from an empty
    // one.
    const auto m = data::Money::parse(amount);
    if (!m)
        return refuse("Vous devez donner un montant valide", Amount);
    if (*m <= data::Money())
        return refuse("Vous devez donner un montant positif pour les écritures à générer", Amount);
    if (r.poste.trimmed().isEmpty())
        return refuse("Vous devez donner le poste d'affectation\rpour les écritures à générer", Poste);
    if (r.compte.trimmed().isEmpty())
        return refuse("Vous devez donner le compte\rpour les écritures à générer", Compte);
    // The payer is required only for receipts.
    if (*r.kind == EntryKind::Receipt && r.payer.trimmed().isEmpty())
        return refuse("Vous devez donner le nom du payeur\rpour les écritures à générer", Payer);
    if (r.libelle.trimmed().isEmpty())
        return refuse("Vous devez donner le libéllé des écritures à générer", Libelle);
    return std::nullopt;
}

QStringList periodicWarnings(const PeriodicRequest &r)
{
    QStringList out;
    // Warnings are collected rather than stopped at, so both may be returned, or none.
    if (!r.justificatif)
        out.append(QStringLiteral("Le champ Justificatif n'a pas été coché"));
    if (r.activite.trimmed().isEmpty())
        out.append(QStringLiteral("Le champ Activité n'a pas été renseigné"));
    return out;
}

std::vector<Entry> periodicEntries(const PeriodicRequest &r)
{
    std::vector<Entry> out;
    // The kind and amount fall back to an expense and zero only when the request has not passed
    // periodicRefusal first.
    const data::Money amount = data::Money::parse(r.amount.trimmed()).value_or(data::Money());
    for (const QDate &d : periodicDates(r.start, periodMonths(r.period), r.count)) {
        Entry e;
        e.kind = r.kind.value_or(EntryKind::Expense);
        e.date = d;
        e.poste = r.poste;
        e.compte = r.compte;
        e.libelle = r.libelle;
        e.amount = amount;
        e.justificatif = r.justificatif;
        e.nomDuPayeur = r.payer;
        e.banque = r.banque;
        e.activite = r.activite;
        e.numCheque = r.numCheque;
        e.divers = r.comment;
        // Every entry copies the same request fields; only the date differs.
        out.push_back(e);
    }
    return out;
}

std::vector<PlannedEntry> generatePeriodic(data::ModuleData &md, const PeriodicRequest &request,
                                           const ReplaceQuestion &replace)
{
    // planEntries asks about each standing entry before anything is written, and writePlanned then
    // writes the plan. The returned plan shows which entries were kept, for instance for
    // frozenKept.
    std::vector<PlannedEntry> plan = planEntries(md, periodicEntries(request), replace);
    writePlanned(md, plan);
    return plan;
}

} // namespace corvane::finances
