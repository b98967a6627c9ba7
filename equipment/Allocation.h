#pragma once

#include <QString>
#include <QStringList>

namespace corvane::data {
class Session;
}

namespace corvane::equipment {

inline const QString MatDotations = QStringLiteral("MatDotations");

// The counts of the allocation summary: members holding each item, and
// every member record.
struct AllocationTotals {
    int survetements = 0;
    int maillots = 0;
    int shorts = 0;
    int raquettes = 0;
    int chaussures = 0;
    int chaussettes = 0;
    int joueurs = 0;
};

// Rebuilds "MatDotations" from the member records, in one transaction: one
// row per category, team, item and size met (in the order first met) with
// the number of members holding it. Every member counts, former ones too.
AllocationTotals buildAllocation(data::Session &session);

// The seven totals as the window and the printed list show them.
QStringList totalTexts(const AllocationTotals &totals);

} // namespace corvane::equipment
