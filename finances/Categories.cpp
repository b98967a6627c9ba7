/*
 * Rules and computations for the categories (Postes) and their forecasts. Most functions work on
 * the current record of a Postes cursor: defaults for a new record, the refusal checks before
 * storing, the season totals summed from the twelve months, or a season total spread back over the
 * months. Others query the ledgers by category name to rename a category or to refuse its
 * deletion. moveCategory swaps two records' contents to reorder the list.
 */
#include "finances/Categories.h"

#include "data/Query.h"
#include "data/Session.h"
#include "data/Table.h"
#include "data/TableValues.h"
#include "finances/EntryFields.h"
#include "finances/ReservedWords.h"

#include <QVariantList>

namespace corvane::finances {

using namespace fields;

namespace {

const QString ForecastR = QStringLiteral("Montant Prevu R");
const QString ForecastD = QStringLiteral("Montant prevu D");
const QString Global = QStringLiteral("Prevglobale");
const int June = 6;

QString forecastField(EntryKind kind)
{
    return kind == EntryKind::Receipt ? ForecastR : ForecastD;
}

void setMoney(data::Table &t, const QString &field, data::Money amount)
{
    t.setValue(field, amount.toDouble());
}

// A twelfth of the amount, rounded to the cent with halves to the even cent.
data::Money twelfth(data::Money amount)
{
    // Units are ten-thousandths, so a cent is 100 units and a twelfth in cents is units / 1200.
    // For example, 100 € is 1,000,000 units, giving 833 cents with a rest of 400 (under half), so
    // 8.33 €.
    const std::int64_t units = amount.units();
    const std::int64_t magnitude = units < 0 ? -units : units;
    std::int64_t cents = magnitude / 1200;
    const std::int64_t rest = magnitude % 1200;
    // A rest of exactly half rounds to the even cent. 0.18 € (1800 units) is 1 cent plus half,
    // giving 2 cents; 0.06 € (600 units) is 0 cents plus half, giving 0.
    if (rest * 2 > 1200 || (rest * 2 == 1200 && cents % 2 == 1))
        ++cents;
    return data::Money::fromUnits((units < 0 ? -cents : cents) * 100);
}

} // namespace

QString forecastMonthField(EntryKind kind, int month)
{
    // For example, Receipt and month 3 give "PrevR3".
    return (kind == EntryKind::Receipt ? QStringLiteral("PrevR%1") : QStringLiteral("PrevD%1")).arg(month);
}

void setNewCategoryDefaults(data::Table &postes)
{
    // Both types start unticked, so a new category is refused until the user ticks at least one of
    // them.
    for (const char *flag : {"TypeR", "TypeD", "AlerteR", "AlerteD"})
        postes.setValue(QString::fromLatin1(flag), false);
    for (const QString &amount : {ForecastR, ForecastD, Global})
        setMoney(postes, amount, {});
    for (int m = 1; m <= 12; ++m) {
        setMoney(postes, forecastMonthField(EntryKind::Receipt, m), {});
        setMoney(postes, forecastMonthField(EntryKind::Expense, m), {});
    }
}

bool isReservedCategory(const QString &name)
{
    return name == FeeCategory || name == InternalTransferCategory;
}

std::optional<CategoryRefusal> categoryRefusal(const data::Table &postes, bool isNew)
{
    const QString name = postes.asString(Poste);
    // The reserved names are refused only for new records, so an existing reserved category can
    // still be saved under its own name.
    if (isNew && name == FeeCategory)
        return CategoryRefusal{
            QStringLiteral("Vous ne pouvez pas ajouter le poste 'Cotisations', celui-ci existe déjà"), true};
    if (isNew && name == InternalTransferCategory)
        return CategoryRefusal{QStringLiteral("Vous ne pouvez pas ajouter le poste 'Virement interne entre "
                                              "comptes', celui-ci existe déjà"),
                               true};
    // Capitals as typed: the same words in small letters are a category of
    // their own. The opening balance's own name is refused as it is written.
    static const QStringList openingNames{QStringLiteral("EN CAISSE DEBUT SAISON:"),
                                          QStringLiteral("EN CAISSE DEBUT:"), QStringLiteral("EN CAISSE:"),
                                          OpeningBalanceCategory};
    if (openingNames.contains(name))
        return CategoryRefusal{
            QStringLiteral("Le poste d'en caisse de début de saison est déjà créé automatiquement")};
    // This runs before the empty-name test, so a blank category with no type gets the type
    // message.
    if (!postes.asBool(QStringLiteral("TypeR")) && !postes.asBool(QStringLiteral("TypeD")))
        return CategoryRefusal{QStringLiteral(
            "Le type de poste doit être mentionné au moins en Poste en recette ou Poste en Dépense...")};
    if (name.trimmed().isEmpty())
        return CategoryRefusal{QStringLiteral("Vous devez donner un libellé au poste d'affectation.")};
    // A new record has no rowid, so any stored namesake refuses it; an edited record skips only
    // itself.
    const qint64 self = isNew ? 0 : postes.bookmark().rowid;
    for (const data::Record &other :
         data::Query(*postes.session(), postes.tableName()).where(Poste, name).records()) {
        if (other.rowid() != self)
            return CategoryRefusal{QStringLiteral("Le poste « %1 » existe déjà.").arg(name)};
    }
    return std::nullopt;
}

void sumForecasts(data::Table &postes)
{
    data::Money receipts, expenses;
    for (int m = 1; m <= 12; ++m) {
        receipts += postes.asMoney(forecastMonthField(EntryKind::Receipt, m));
        expenses += postes.asMoney(forecastMonthField(EntryKind::Expense, m));
    }
    setMoney(postes, ForecastR, receipts);
    setMoney(postes, ForecastD, expenses);
    // The season totals are overwritten from the months, so a season figure typed by hand is lost
    // by this call.
    setMoney(postes, Global, receipts - expenses);
}

data::Money seasonForecast(const data::Table &postes, EntryKind kind)
{
    return postes.asMoney(forecastField(kind));
}

SeasonForecasts seasonForecasts(const data::Table &postes)
{
    return {seasonForecast(postes, EntryKind::Receipt), seasonForecast(postes, EntryKind::Expense)};
}

std::optional<EntryKind> seasonTypedApart(const data::Table &postes, const SeasonForecasts &atStart)
{
    for (const EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        const data::Money season = seasonForecast(postes, kind);
        // An unchanged season total is never reported. For example, with 1200 at the start and
        // months adding up to 1200, typing 1500 returns Receipt.
        if (season == (kind == EntryKind::Receipt ? atStart.receipts : atStart.expenses))
            continue;
        data::Money months;
        for (int m = 1; m <= 12; ++m)
            months += postes.asMoney(forecastMonthField(kind, m));
        if (season != months)
            return kind;
    }
    return std::nullopt;
}

void spreadForecast(data::Table &postes, EntryKind kind)
{
    const data::Money annual = postes.asMoney(forecastField(kind));
    // The remainder of the division goes to June. 100 € gives 8.33 € a month, 99.96 € spread over
    // twelve months, and June gets 8.37 €.
    const data::Money month = annual.isZero() ? data::Money() : twelfth(annual);
    data::Money spread;
    for (int m = 1; m <= 12; ++m)
        spread += month;
    // Enters edit mode only when needed, so a record already being edited keeps its pending
    // changes.
    if (!postes.isEditing())
        postes.edit();
    for (int m = 1; m <= 12; ++m)
        setMoney(postes, forecastMonthField(kind, m), m == June ? month + (annual - spread) : month);
    // The global figure is recomputed from both season totals, since only one side's months were
    // rewritten.
    setMoney(postes, Global, postes.asMoney(ForecastR) - postes.asMoney(ForecastD));
}

int renameCategory(data::Session &session, const QString &from, const QString &to)
{
    int changed = 0;
    for (const QString &table :
         {QStringLiteral("Recettes"), QStringLiteral("Depenses"), QStringLiteral("Deplacements")}) {
        for (data::Record &r : data::Query(session, table).where(Poste, from).records()) {
            r.setValue(Poste, to);
            data::saveRecord(session, r);
            ++changed;
        }
    }
    return changed;
}

QString categoryDeletionRefusal(data::Session &session, const QString &name)
{
    if (isReservedCategory(name))
        return QStringLiteral("Impossible de supprimer le poste ") + name;
    // Only the existence of a record is checked, so one entry is enough to refuse the deletion.
    if (data::Query(session, QStringLiteral("Recettes")).where(Poste, name).exists() ||
        data::Query(session, QStringLiteral("Depenses")).where(Poste, name).exists())
        return QStringLiteral("Impossible de supprimer ce poste car il est\rutilisée pour une recette ou une "
                              "dépense.");
    // The travel sheets name a category too, and follow its renaming.
    if (data::Query(session, QStringLiteral("Deplacements")).where(Poste, name).exists())
        return QStringLiteral("Impossible de supprimer ce poste car il est\rutilisé par une fiche de "
                              "déplacement.");
    return {};
}

QString categoryDeletionQuestion(const QString &name)
{
    return QStringLiteral("Etes-vous sûr de vouloir supprimer le poste %1 ?").arg(name);
}

BudgetBalance budgetBalance(const data::Table &postes)
{
    BudgetBalance b;
    // Sums over every record of the cursor, not only the current one, rounded to the cent before
    // the sign is tested.
    b.difference = (postes.sum(ForecastR).all - postes.sum(ForecastD).all).roundedToCents();
    if (b.difference > data::Money()) {
        b.outcome = BudgetOutcome::Profit;
        b.text = QStringLiteral("Vos prévisions budgétaires dégagerons un bénéfice de %1 Euros (Recettes > "
                                "Dépenses)")
                     .arg(data::plainNumber(b.difference.toDouble()));
    } else if (b.difference < data::Money()) {
        b.outcome = BudgetOutcome::Loss;
        b.text = QStringLiteral("Vos prévisions budgétaires dégagerons un déficit de %1 Euros (Recettes < "
                                "Dépenses)")
                     .arg(data::plainNumber(b.difference.abs().toDouble()));
    } else {
        b.text = QStringLiteral("Vos prévisions budgétaires sont équilibrées (Recettes-Dépenses = 0)");
    }
    return b;
}

bool moveCategory(data::Table &postes, int step)
{
    // Refused while a record is being edited, since the swap edits and posts both records itself.
    if (!postes.isActive() || postes.isEditing())
        return false;
    const int from = postes.recNo();
    const int to = from + step;
    // step is a signed offset; for example, -1 moves the category up and is refused on the first
    // record.
    if (from < 1 || to < 1 || to > postes.recordCount())
        return false;
    const int fields = int(postes.definition().fields.size());
    auto contents = [&] {
        QVariantList values;
        for (int f = 0; f < fields; ++f)
            values.append(postes.value(f));
        return values;
    };
    auto write = [&](const QVariantList &values) {
        postes.edit();
        for (int f = 0; f < fields; ++f)
            postes.setValue(f, values.at(f));
        postes.post();
    };
    // Both records' contents are read before either is written, so each write gets the other
    // record's old values.
    const QVariantList moved = contents();
    postes.setRecNo(to);
    const QVariantList other = contents();
    try {
        data::Session::Transaction tx(*postes.session());
        write(moved);
        postes.setRecNo(from);
        write(other);
        tx.commit();
    } catch (...) {
        // Both records as they were, the cursor on the category that did not move.
        if (postes.isEditing())
            postes.cancel();
        postes.refresh();
        postes.setRecNo(from);
        throw;
    }
    // On success the cursor follows the moved category to its new place.
    postes.setRecNo(to);
    return true;
}

} // namespace corvane::finances
