/*
 * Plans and writes generated entries against the ledgers. planEntries matches each entry to a
 * stored one with the same date, category, label and account, then decides whether to rewrite it.
 * writePlanned posts or updates the marked entries in one transaction. frozenKept counts the
 * matches that are left alone.
 */
#include "finances/GeneratedEntries.h"

#include "data/ModuleData.h"
#include "data/Session.h"
#include "finances/EntryFields.h"

namespace corvane::finances {

std::optional<Entry> sameEntry(data::ModuleData &md, const Entry &entry)
{
    data::Query q = ledger(md, entry.kind);
    q.where(fields::Date, entry.date)
        .where(fields::Poste, entry.poste)
        .where(fields::Libelle, entry.libelle)
        .where(fields::Compte, entry.compte);
    return firstEntry(q);
}

bool isFrozenEntry(const Entry &entry)
{
    return entry.isReconciled() || entry.surBordereauBanque || !entry.piece.trimmed().isEmpty();
}

std::vector<PlannedEntry> planEntries(data::ModuleData &md, const std::vector<Entry> &entries,
                                      const ReplaceQuestion &replace)
{
    std::vector<PlannedEntry> plan;
    for (const Entry &e : entries) {
        PlannedEntry p{.entry = e, .existing = sameEntry(md, e)};
        // A frozen match is never asked about. The question runs only when one is given, and no
        // question means no replacement.
        if (p.existing)
            p.write = !isFrozenEntry(*p.existing) && replace && replace(*p.existing);
        plan.push_back(p);
    }
    return plan;
}

void writePlanned(data::ModuleData &md, std::vector<PlannedEntry> &plan)
{
    // Works on a copy that is handed back only after the commit, so a throw leaves the caller's
    // plan without partly written numbers or rowids.
    std::vector<PlannedEntry> done = plan;
    data::Session::Transaction tx(md.session());
    for (PlannedEntry &p : done) {
        if (!p.write)
            continue;
        if (p.existing) {
            p.entry.num = p.existing->num;
            p.entry.rowid = p.existing->rowid;
            updateEntry(md, p.entry);
        } else {
            postEntry(md, p.entry);
        }
    }
    tx.commit();
    plan = std::move(done);
}

int frozenKept(const std::vector<PlannedEntry> &plan)
{
    int n = 0;
    for (const PlannedEntry &p : plan)
        n += p.existing && isFrozenEntry(*p.existing) ? 1 : 0;
    return n;
}

} // namespace corvane::finances
