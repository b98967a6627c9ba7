/*
 * Classifies a member by age: it reads the age categories of a sex from CategorieH or CategorieF
 * and finds the one that fits the age reached in the season year. From the settings snapshot it
 * then takes the fee and whether the member counts as young. classe holds the rule and writes
 * nothing, while TrouveLaCategorie runs it on a freshly read list and writes into the record the
 * caller is editing. anneeNaissanceProbable works the other way, from a category name back to a
 * likely birth year.
 */
#include "members/Categorie.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Table.h"

#include <algorithm>

namespace corvane::members {

namespace {

const QString kLoisirs = QStringLiteral("Loisirs");

// Slots of the men's categories are 1…10, the women's 21…30.
constexpr int kPremierHomme = 1;
constexpr int kPremiereFemme = 21;
constexpr int kCategoriesLues = 10;

} // namespace

// Reads every record in table order and then puts the cursor back on the first one; the searches
// below rely on that order.
QList<CategorieAge> litCategories(data::ModuleData &md, const QString &sexe)
{
    const QString nomTable =
        sexe == QLatin1String("Homme") ? QStringLiteral("CategorieH") : QStringLiteral("CategorieF");
    data::OpenedTable t(md.table(nomTable));
    QList<CategorieAge> categories;
    for (t->first(); !t->eof(); t->next())
        categories.append({int(t->asInt(QStringLiteral("Age Fin"))), t->asString(QStringLiteral("Nom"))});
    t->first();
    return categories;
}

// With limits 9, 11 and 13, an age of 12 gives the third category and 10 gives the second; an age
// above every limit falls back to the first.
QString categorieDeLAge(const QList<CategorieAge> &categories, int age)
{
    for (const CategorieAge &c : categories) {
        if (c.ageFin >= age)
            return c.nom;
    }
    return categories.isEmpty() ? QString() : categories.first().nom;
}

std::optional<int> anneeNaissanceProbable(const QList<CategorieAge> &categories, const data::Parametres &p,
                                          const QString &categorie, bool adulte)
{
    if (p.anneeSaison <= 0)
        return std::nullopt;
    int debut = 0; // the category's youngest age: one above the limit before it
    for (const CategorieAge &c : categories) {
        if (c.nom == categorie) {
            // The width is capped at twenty years and never negative: after a limit of 11, a
            // category ending at 13 spans 12 to 13, middle 12; a last one ending at 99 after 34
            // spans 35 to 55, middle 45.
            const int fin = std::max(debut, std::min(c.ageFin, debut + 20));
            return p.anneeSaison - (debut + fin) / 2;
        }
        debut = c.ageFin + 1;
    }
    constexpr int premiereAdulte = 6; // the seventh category, as for `Jeune`
    if (adulte && categories.size() > premiereAdulte)
        return anneeNaissanceProbable(categories, p, categories.at(premiereAdulte).nom);
    return std::nullopt;
}

Classement classe(const QList<CategorieAge> &categories, const data::Parametres &p, int anneeNaissance,
                  const QString &activite)
{
    Classement r;
    r.categorieAge = categorieDeLAge(categories, p.anneeSaison - anneeNaissance);
    r.categorie = r.categorieAge;

    if (activite != QLatin1String("COMPETITION")) {
        r.loisirs = true;
        r.categorie = kLoisirs;
        r.cotisation = p.prixFootLoisirs;
    } else {
        // Men's emplacements from the tenth down, then the women's: on a name both
        // tables share, the women's fee is the one that stays.
        for (int premier : {kPremierHomme, kPremiereFemme}) {
            // A later match overwrites the fee, so within one sex the lowest slot with that name
            // wins; with no match the fee stays empty.
            for (int slot = premier + kCategoriesLues - 1; slot >= premier; --slot) {
                if (r.categorieAge == p.categories[slot])
                    r.cotisation = p.prix[slot];
            }
        }
    }

    // The seventh and eighth categories of each sex are the adults'.
    const auto &emplacements = p.categories;
    r.jeune = !(r.categorieAge == emplacements[7] || r.categorieAge == emplacements[8] ||
                r.categorieAge == emplacements[27] || r.categorieAge == emplacements[28]);
    return r;
}

QString TrouveLaCategorie(data::ModuleData &md, data::Table &membre, const data::Parametres &p,
                          const QString &sexe, int anneeNaissance, const QString &activite)
{
    const Classement r = classe(litCategories(md, sexe), p, anneeNaissance, activite);
    if (r.loisirs) {
        // Only a leisure member's category is written here; a competitor's is returned for the
        // caller to store.
        membre.setValue(QStringLiteral("Categorie"), r.categorie);
        membre.setValue(QStringLiteral("Loisirs2"), false);
    }
    if (r.cotisation)
        membre.setValue(QStringLiteral("Cotisation"), r.cotisation->toDouble());
    membre.setValue(QStringLiteral("Autorisation parentale"), !r.jeune);
    membre.setValue(QStringLiteral("Jeune"), r.jeune);
    return r.categorie;
}

} // namespace corvane::members
