#pragma once

#include "ui/ListWindow.h"

#include <QColor>
#include <QStringList>

namespace corvane::ui {

// How the two lists of a master-detail window are tied: the detail shows
// the records whose `detailFields` equal the master's current `masterFields`
// (fields separated by ';'), and a record added to it takes those values.
struct MasterDetailLink {
    QString masterFields = {};
    QString detailFields = {};
    // Lines of explanation over each grid, above its count.
    QStringList masterNotes = {};
    QStringList detailNotes = {};
    // The column titles of the grid that is not active.
    QColor inactiveTitleColour = QColor(0xC0, 0xC0, 0xC0);
};

// A list window showing two grids at once, one over the other: the master
// (tab 0 of the description) above and its detail (tab 1) below, the detail
// following the master's current record (premises and their keys, teams and
// their convocations). The grid last entered is the active one: the
// navigator, the buttons, the counts' rules and the description's actions
// work on its table as on a list window's current tab (currentTab() tells
// which); its column titles take its tab's `titleColour`, the other grid's
// the link's inactive colour. Both counts stay right as either list changes;
// Ajouter on the detail needs a master record. The link is undone however
// the window closes, with the tables put back as the window found them.
//
//   ui::ListDescription desc{...};
//   desc.tabs = {{.table = "Locaux", ...}, {.table = "Cles", ...}};
//   ui::MasterDetailWindow w(md, desc, {.masterFields = "Local", .detailFields = "Local"}, rights);
class MasterDetailWindow : public ListWindow {
    Q_OBJECT
public:
    static constexpr int Master = 0;
    static constexpr int Detail = 1;

    MasterDetailWindow(data::ModuleData &md, ListDescription desc, MasterDetailLink link, QChar rights,
                       QWidget *parent = nullptr);
    ~MasterDetailWindow() override;

    bool detailActive() const { return currentTab() == Detail; }
    data::Table *masterTable() const { return table(Master); }
    data::Table *detailTable() const { return table(Detail); }
    // The notes laid over a grid, in order.
    QList<QLabel *> notes(int tab) const { return tab == Master ? masterNotes_ : detailNotes_; }

    void done(int result) override;

protected:
    void tabChanged(int tab) override;
    void counted(int tab, int count) override;
    void addRecord() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void link();
    void unlink();
    void countOther();
    void masterStateChanged(data::Table::State state);

    MasterDetailLink link_;
    QList<QLabel *> masterNotes_;
    QList<QLabel *> detailNotes_;
    bool linked_ = false;
    bool countingOther_ = false;
};

} // namespace corvane::ui
