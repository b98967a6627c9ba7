#pragma once

#include "finances/GeneratedEntries.h"
#include "ui/ValueDialog.h"

namespace corvane::finances {

// Asks, for a standing entry, whether to replace it (default "Non").
bool askReplace(const Entry &existing, QWidget *parent);
// Tells the officer how many standing entries were kept because they are
// pointed or on a slip; nothing when none.
void tellFrozenKept(const std::vector<PlannedEntry> &plan, QWidget *parent);

// The transfer between two of the club's accounts (TEditVirement), bound
// to no table.
class TEditVirement : public ui::ValueDialog {
    Q_OBJECT
public:
    explicit TEditVirement(data::ModuleData &md, QWidget *parent = nullptr);
    void Affiche();

    // "Générer le virement": the checks, the question, both halves.
    void Generer();

private:
    data::ModuleData &md_;
};

} // namespace corvane::finances
