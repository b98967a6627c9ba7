#pragma once

#include "finances/Slips.h"
#include "ui/ListWindow.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

class QLabel;

namespace corvane::ui {
class CheckPanel;
}

namespace corvane::finances {

// The record window of a deposit slip (TEditBBanque, TEditBEspeces): its
// number, account, date, totals and comment, the receipts it may take ticked
// one by one (each tick writes the receipt and the slip at once) and, for
// cash, the notes and coins counted. A slip handed in to the bank is frozen.
class TEditBordereau : public ui::RecordWindow {
    Q_OBJECT
public:
    TEditBordereau(data::ModuleData &md, SlipKind kind, QWidget *parent = nullptr);
    SlipKind kind() const { return kind_; }
    // Opens the window on a new slip or on the slip the cursor is on.
    int open(bool asNew);

    ui::CheckPanel *checkPanel() const { return panel_; }
    QLabel *totalLabel() const { return total_; } // TotalTXT (cash)

protected:
    void prepare() override;
    void quit() override;
    void tableStateChanged(data::Table::State state) override;
    void currentRecordChanged() override { applyLock(); }
    void fieldChanged(int index) override;

private:
    void applyLock();
    void showTotal();
    bool hasNumber() const;

    data::ModuleData &md_;
    SlipKind kind_;
    bool asNew_ = false;
    int number_ = 0; // the slip's number its receipts carry; 0 before the first tick
    ui::CheckPanel *panel_;
    QLabel *total_ = nullptr;
};

class TEditBBanque : public TEditBordereau {
    Q_OBJECT
public:
    explicit TEditBBanque(data::ModuleData &md, QWidget *parent = nullptr)
        : TEditBordereau(md, SlipKind::Cheque, parent)
    {}
};

class TEditBEspeces : public TEditBordereau {
    Q_OBJECT
public:
    explicit TEditBEspeces(data::ModuleData &md, QWidget *parent = nullptr)
        : TEditBordereau(md, SlipKind::Cash, parent)
    {}
};

// The read-only view of a slip (TVisuEditBbanque, TVisuEditEspeces): its
// fields, its counts for cash, and the receipts on it.
class TVisuEditBordereau : public ui::SheetWindow {
    Q_OBJECT
public:
    TVisuEditBordereau(data::ModuleData &md, const data::Table &slip, SlipKind kind,
                       QWidget *parent = nullptr);
};

// The lists of slips (TListeBorderBanque, TListeBorderEspeces).
class TListeBordereaux : public ui::ListWindow {
    Q_OBJECT
public:
    TListeBordereaux(data::ModuleData &md, SlipKind kind, QChar rights, QWidget *parent = nullptr);
    void Affiche() { showModal(); }
};

class TListeBorderBanque : public TListeBordereaux {
    Q_OBJECT
public:
    TListeBorderBanque(data::ModuleData &md, QChar rights, QWidget *parent = nullptr)
        : TListeBordereaux(md, SlipKind::Cheque, rights, parent)
    {}
};

class TListeBorderEspeces : public TListeBordereaux {
    Q_OBJECT
public:
    TListeBorderEspeces(data::ModuleData &md, QChar rights, QWidget *parent = nullptr)
        : TListeBordereaux(md, SlipKind::Cash, rights, parent)
    {}
};

ui::ListDescription slipListDescription(SlipKind kind);

} // namespace corvane::finances
