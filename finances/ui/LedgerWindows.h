#pragma once

#include "finances/Entry.h"
#include "finances/Ledger.h"
#include "outputs/report/Report.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QLabel;

namespace corvane::finances {

class PointingTab;
class ReconciliationTab;

// The record window of a receipt (TEditRecette) or of an expense
// (TEditDepense), on the ledger's current record. Its rules leave with it:
// a new entry's defaults, the locks of entries that must not change, the
// checks before posting, and the operation number drawn with the post.
class TEditEntry : public ui::RecordWindow {
    Q_OBJECT
public:
    TEditEntry(data::ModuleData &md, EntryKind kind, QWidget *parent = nullptr);
    EntryKind kind() const { return kind_; }

protected:
    void prepare() override;
    void newRecord() override;
    void focusNewRecord() override;
    void currentRecordChanged() override { applyLocks(); }

private:
    void applyLocks();
    void applyLocksFor(const EntryLocks &locks);

    data::ModuleData &md_;
    EntryKind kind_;
};

class TEditRecette : public TEditEntry {
    Q_OBJECT
public:
    explicit TEditRecette(data::ModuleData &md, QWidget *parent = nullptr)
        : TEditEntry(md, EntryKind::Receipt, parent)
    {}
};

class TEditDepense : public TEditEntry {
    Q_OBJECT
public:
    explicit TEditDepense(data::ModuleData &md, QWidget *parent = nullptr)
        : TEditEntry(md, EntryKind::Expense, parent)
    {}
};

// The read-only sheet of an entry (TVisuEditRecette, TvisuEditDepense).
class TVisuEditEntry : public ui::SheetWindow {
    Q_OBJECT
public:
    TVisuEditEntry(const data::Table &entry, EntryKind kind, QWidget *parent = nullptr);
};

// The ledger of receipts and expenses: one tab each, their totals and
// pointed parts, the balance of both over the tabs.
class TListeCompta : public ui::ListWindow {
    Q_OBJECT
public:
    TListeCompta(data::ModuleData &md, QChar rights, QWidget *parent = nullptr);
    void Affiche();

    QLabel *balanceLabel() const { return solde_; }
    QLabel *reconciledBalanceLabel() const { return rapSolde_; }
    // The pointing and reconciliation tabs (third and fourth).
    PointingTab *pointing() const { return pointing_; }
    ReconciliationTab *reconciliation() const { return reconciliation_; }

    void openRecord() override;
    // The work rows live only while the window is open.
    void done(int result) override;

protected:
    void counted(int tab, int count) override;
    void tabChanged(int tab) override;
    void printList() override;

private:
    QLabel *hint_;
    QLabel *solde_;
    QLabel *rapSolde_;
    PointingTab *pointing_;
    ReconciliationTab *reconciliation_;
};

// The description of the ledger's list (tabs, columns, totals, deletion rules,
// what the buttons open).
ui::ListDescription ledgerListDescription();

// The printed lists of receipts and of expenses over the ledger's current
// order and filter, landscape, with the total line under the title; the
// operations of one category print them under a title of their own.
std::unique_ptr<core::report::Report>
makeTQrecette(data::Table &recettes, const QString &totalText,
              const QString &title = QStringLiteral("Liste des recettes"));
std::unique_ptr<core::report::Report>
makeTQdepense(data::Table &depenses, const QString &totalText,
              const QString &title = QStringLiteral("Liste des dépenses"));

} // namespace corvane::finances
