/*
 * Builds the kit allocation summary from the member records. Each record of "Joueurs" counts once
 * as a member, and each of the six items whose flag is set on it raises that item's total. It also
 * counts one member in the row for its category, team, item name and size. The rows are then
 * written to MatDotations in place of its former content, under one transaction. totalTexts turns
 * the returned totals into the seven display lines.
 */
#include "equipment/Allocation.h"

#include "data/Query.h"
#include "data/Session.h"

#include <QHash>

#include <vector>

namespace corvane::equipment {

namespace {

// One kit item: the boolean member field that says it was handed out, the member field holding its
// size, the name written into the row's Materiel field, and the AllocationTotals field it raises.
struct Item {
    const char *flag;
    const char *size;
    const char *name;
    int AllocationTotals::*counter;
};

// In the order they are counted.
const Item items[] = {
    {"Survetement", "Taille survetement", "Survêtement", &AllocationTotals::survetements},
    {"Maillot", "Taille maillot", "Maillot", &AllocationTotals::maillots},
    {"Short", "Taille short", "Short", &AllocationTotals::shorts},
    {"Gants", "Taille gants", "Raquette", &AllocationTotals::raquettes},
    {"Chaussures", "Taille chaussures", "Chaussures", &AllocationTotals::chaussures},
    {"Chaussettes", "Taille chaussette", "Chaussettes", &AllocationTotals::chaussettes},
};

// One summary row; count is the number of members sharing all four texts.
struct Row {
    QString categorie, equipe, materiel, taille;
    int count = 0;
};

} // namespace

AllocationTotals buildAllocation(data::Session &session)
{
    AllocationTotals totals;
    std::vector<Row> rows;
    // Maps a row's joined key to its index in rows, so lookups go by hash while rows keep the
    // order in which each combination was first met.
    QHash<QString, size_t> rowOf;
    for (const data::Record &member : data::Query(session, QStringLiteral("Joueurs")).records()) {
        ++totals.joueurs;
        for (const Item &item : items) {
            // A member without the flag adds nothing for this item; its size field is not read.
            if (!member.asBool(QString::fromLatin1(item.flag)))
                continue;
            // The pointer to member picks the total for this item, e.g.
            // &AllocationTotals::maillots for the second entry.
            ++(totals.*item.counter);
            Row row{member.asString(QStringLiteral("Categorie")), member.asString(QStringLiteral("Equipe")),
                    QString::fromUtf8(item.name), member.asString(QString::fromLatin1(item.size))};
            // The four texts are joined with the 0x1f unit separator, so ("A", "BC") and ("AB",
            // "C") give different keys. Two U13 members of the same team with a size M Maillot
            // give one row with count 2.
            const QString key =
                QStringList{row.categorie, row.equipe, row.materiel, row.taille}.join(QChar(0x1f));
            const auto found = rowOf.constFind(key);
            if (found != rowOf.cend()) {
                ++rows[*found].count;
            } else {
                row.count = 1;
                rowOf.insert(key, rows.size());
                rows.push_back(row);
            }
        }
    }
    // The emptying and the new rows are committed together by tx.commit().
    data::Session::Transaction tx(session);
    session.emptyTable(MatDotations);
    const data::TableDef &def = session.definition(MatDotations);
    for (const Row &row : rows) {
        data::Record r(def);
        r.setValue(QStringLiteral("Categorie"), row.categorie);
        r.setValue(QStringLiteral("Equipe"), row.equipe);
        r.setValue(QStringLiteral("Materiel"), row.materiel);
        r.setValue(QStringLiteral("Taille"), row.taille);
        r.setValue(QStringLiteral("Nb joueurs dotes"), row.count);
        data::saveRecord(session, r);
    }
    tx.commit();
    return totals;
}

// Seven lines, one per AllocationTotals field with the member count last, e.g. "Total maillots:
// 12". Chaussettes come before chaussures here, unlike the item table.
QStringList totalTexts(const AllocationTotals &t)
{
    const auto text = [](const char *label, int n) { return QString::fromUtf8(label) + QString::number(n); };
    return {text("Total survêtements: ", t.survetements),
            text("Total maillots: ", t.maillots),
            text("Total shorts: ", t.shorts),
            text("Total raquettes: ", t.raquettes),
            text("Total chaussettes: ", t.chaussettes),
            text("Total chaussures: ", t.chaussures),
            text("Total de joueurs: ", t.joueurs)};
}

} // namespace corvane::equipment
