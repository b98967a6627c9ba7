#pragma once

#include "ui/BaseWindow.h"
#include "ui/DataGrid.h"
#include "ui/ListDescription.h"
#include "ui/Navigator.h"
#include "ui/Search.h"

#include <QBoxLayout>
#include <QList>

class QLabel;
class QStackedWidget;
class QTabBar;

namespace corvane::data {
class ModuleData;
}

namespace corvane::ui {

class RecordWindow;

// Base of the list windows (TListe…). The tool bar holds a navigator and the
// buttons Supprimer, Modifier, Ajouter, Imprimer, Chercher, Calculatrice,
// Exporter, "&Quitter" and Aide; under it one tab per list, each with a
// band showing the count ("1 recette", "2 recettes", "0 recette") and a
// DataGrid. The base keeps the conventions:
//  - buttons follow the count of the current list and the rights letter:
//    Supprimer needs a record and the right to change, Modifier and Imprimer
//    a record, Ajouter the right to change; under "V" (view only) Modifier
//    shows the viewing picture and hint and opens viewRecord();
//  - the count is redone on every change of the list's records;
//  - a double click or Enter on a row opens the record (modifyRecord() or
//    viewRecord());
//  - Chercher runs the shared search dialog over the tab's search fields
//    (its grid's columns unless setSearchFields() says otherwise);
//  - "&Quitter" is enabled while the current list is not being edited;
//    Escape follows BaseWindow's rule; the sort made by column titles is
//    undone when the window closes.
// A window is best described as data (ListDescription): its tabs, columns, totals,
// search fields, delete rules and what its buttons open; the base then
// opens and restores the tables too. A subclass may still build its tabs
// with addTab() and override the actions.
class ListWindow : public BaseWindow {
    Q_OBJECT
public:
    enum class Action {
        Supprimer,
        Modifier,
        Ajouter,
        Imprimer,
        Chercher,
        Calculatrice,
        Exporter,
        Quitter,
        Aide
    };

    explicit ListWindow(QWidget *parent = nullptr);
    // A window described by `desc`, under the user's rights letter.
    ListWindow(data::ModuleData &md, ListDescription desc, QChar rights, QWidget *parent = nullptr);
    ~ListWindow() override;

    // Described windows: opens the tables, puts the order and the current
    // tab's filter on them, computes the result tabs and counts every tab.
    // Done at the first showing; tests call it.
    void prepare();
    // Computes the result tabs again (another account chosen) and recounts.
    void recompute();
    // A band label of a result tab, by its name; null when none.
    QLabel *bandLabel(const QString &name) const;
    data::ModuleData &modules() const { return *md_; }
    const ListDescription &description() const { return desc_; }
    // The column set of a described tab (empty for a tab made by addTab()).
    const data::ColumnSet &columns(int tab) const;
    // The columns a described tab prints, and those it writes to a workbook.
    const data::ColumnSet &printColumns(int tab) const;
    const data::ColumnSet &exportColumns(int tab) const;
    // The total labels of a described tab, in the order of its totals: for
    // each total its label, then its part and rest labels when it has them.
    QList<QLabel *> totalLabels(int tab) const;

    // A tab with its grid; the count texts are the words after the number
    // ("recette", "recettes"). Returns the tab's index.
    int addTab(const QString &title, data::Table *table, const QList<GridColumn> &columns,
               const QString &singular, const QString &plural);

    QToolButton *button(Action action) const;
    void setButtonVisible(Action action, bool visible);
    void setHint(Action action, const QString &hint);
    // Hint of Modifier under the view-only right ("Voir la recette sélectionnée").
    void setViewHint(const QString &hint);
    // A button of the window's own ("Bilan"), placed before `before`.
    QToolButton *addToolButton(const QString &text, const QIcon &icon, const QString &hint, Action before);

    // The rights letter of the user on this window's module: "V" is view only.
    void setRights(QChar letter);
    QChar rights() const { return rights_; }
    bool viewOnly() const { return rights_ == QLatin1Char('V'); }

    void setSearchFields(int tab, const QList<SearchField> &fields);

    Navigator *navigator() const { return navigator_; }
    QTabBar *tabBar() const { return tabBar_; }
    int tabCount() const { return int(tabList_.size()); }
    int currentTab() const;
    void setCurrentTab(int tab);
    DataGrid *grid(int tab) const;
    DataGrid *currentGrid() const { return grid(currentTab()); }
    data::Table *table(int tab) const;
    data::Table *currentTable() const { return table(currentTab()); }
    QLabel *countLabel(int tab) const;
    // The band above a tab's grid: the count label, then room for totals.
    QHBoxLayout *tabBand(int tab) const;
    // The band between the tool bar and the tabs (empty and hidden unless
    // the window puts something there).
    QHBoxLayout *topBand() const { return topBand_; }

public slots:
    // Counts the current list again and enables the buttons.
    void recount();
    // Modifier, a double click or Enter: the record, or its view under "V".
    virtual void openRecord();

public:
    // After a record window worked on the table as a whole: the table is
    // read again, the current tab's filter comes back and the cursor goes
    // back to `back` (when it still shows).
    void returnTo(const data::Table::Bookmark &back);
    // Ajouter and Modifier: `show` runs a record window over the current
    // table (on a new record when `asNew`); the list then comes back to the
    // record it left, or to the new one once posted.
    void editRecord(bool asNew, const std::function<void()> &show);
    void editRecord(RecordWindow &record, bool asNew);

public:
    // Undoes the sort made by the column titles, however the window closes.
    void done(int result) override;

protected:
    // The actions. The base does nothing for those the window does not
    // offer; search() runs the shared search dialog.
    virtual void addRecord();
    virtual void modifyRecord();
    virtual void viewRecord();
    virtual void deleteRecord();
    virtual void printList();
    virtual void exportList();
    virtual void search();
    // After a tab became current (navigator, buttons and count already follow it).
    virtual void tabChanged(int tab) { Q_UNUSED(tab); }
    // After each count; the place to redo totals.
    virtual void counted(int tab, int count)
    {
        Q_UNUSED(tab);
        Q_UNUSED(count);
    }
    virtual QString countText(int tab, int count) const;
    void showEvent(QShowEvent *event) override;
    // The page of a tab (its band and grid), for a window that lays the
    // pages out itself rather than one at a time (MasterDetailWindow).
    QWidget *pageWidget(int tab) const { return pages_.at(tabList_.at(tab).page).widget; }
    // The hints of the description and of the tab `tab`.
    void applyHints(int tab);
    // Wide enough for the widest grid's columns.
    QSize fittingSize() const override;

private:
    struct Page {
        QWidget *widget;
        DataGrid *grid;
        QLabel *count;
        QHBoxLayout *band;
    };
    struct Tab {
        int page;
        QString singular;
        QString plural;
        QList<SearchField> searchFields;
        data::Table::Predicate filter;
        bool shared = false; // another tab shows the same table: this one sets its filter
        QList<QLabel *> totals;
        QColor titleColour;
        QList<QPair<QLabel *, BandLabel>> bandLabels = {};
    };
    // A table as the window found it.
    struct Found {
        data::Table *table;
        bool wasActive;
        QString indexName;
        QString orderField;
        bool descending;
        data::Table::Bookmark position;
    };
    int addPage(data::Table *table, const QList<GridColumn> &columns);
    int addTabOnPage(int page, const QString &title, const QString &singular, const QString &plural);
    void buildFromDescription();
    void currentTabChanged(int tab);
    void applyTabFilter(int tab);
    void countOtherPages();
    void showTotals(int tab);
    void updateQuit();
    void runAction(Action action);
    void restoreTables();
    void computeResults();
    void showBandLabels(int tab);

    data::ModuleData *md_ = nullptr;
    ListDescription desc_;
    bool prepared_ = false;
    std::vector<Found> found_;
    QList<Page> pages_;
    QList<Tab> tabList_;
    Navigator *navigator_;
    QTabBar *tabBar_;
    QStackedWidget *stack_;
    int shownTab_ = -1;
    QWidget *topBandWidget_;
    QHBoxLayout *topBand_;
    QList<QToolButton *> buttons_;
    QString modifyHint_;
    QString viewHint_;
    QChar rights_ = QLatin1Char('T');
    std::shared_ptr<SortState> sort_;
};

} // namespace corvane::ui
