/*
 * Builds a tabbed list window over data tables: a tool bar of action buttons and a navigator, then
 * one page per table holding a count band and a DataGrid, with tabs that may share a page. A
 * described window (ListDescription) lays out its pages, totals and band labels in
 * buildFromDescription(). At the first showing, prepare() records each table's state in found_,
 * opens the tables, runs the result computations and counts every tab. Each tab change first posts
 * the record being typed, then switches the page, filter, navigator and hints, and recounts.
 * done() and the destructor call restoreTables(), which puts the tables back as found_ recorded
 * them; all grids share one SortState through sort_.
 */
#include "ui/ListWindow.h"

#include "data/ModuleData.h"
#include "ui/Attempt.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/RecordWindow.h"
#include "ui/TChercherDlg.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui {

namespace {

// Equals the nine enumerators of Action, so buttons_ has a slot for each of them.
constexpr int ActionCount = 9;

// The enumerator's position is its index in buttons_: Supprimer is 0 and Aide is 8.
int slot(ListWindow::Action a)
{
    return int(a);
}

// The field and text searched last in each list window, offered again for
// the rest of the run.
struct LastSearch {
    int field = 0;
    QString text;
};
// A function-local static, built on the first call and kept after every window is gone; it is
// keyed by window title, so windows with the same title share one entry.
QHash<QString, LastSearch> &lastSearches()
{
    static QHash<QString, LastSearch> searches;
    return searches;
}

// Width in pixels is the column's character count times the font's average character width plus
// 10; for example, 12 characters at 7 px give 94 px.
QList<GridColumn> gridColumns(const data::ColumnSet &set, const data::TableDef &def, const QFontMetrics &fm)
{
    QList<GridColumn> columns;
    for (const data::ListColumn &c : set) {
        const int pixels = data::columnChars(c, def) * fm.averageCharWidth() + 10;
        columns.append({c.field, data::columnTitle(c, def), pixels, data::columnAlignment(c, def)});
    }
    return columns;
}

// Light text on dark title backgrounds, so that the titles stay readable.
QString titleStyle(const QColor &c)
{
    // The weights add up to 1000, so 128000 is 128 on the 0–255 scale. Pure blue gives 114 × 255 =
    // 29070, which is dark, so the text is white; white gives 255000, so the text is black.
    const bool dark = 299 * c.red() + 587 * c.green() + 114 * c.blue() < 128000;
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: 1px solid #a0a0a0;"
                          " padding: 2px; }")
        .arg(c.name(), dark ? QStringLiteral("white") : QStringLiteral("black"));
}

} // namespace

// The navigator starts with no table; currentTabChanged() gives it the current tab's table.
ListWindow::ListWindow(QWidget *parent)
    : BaseWindow(parent)
    , sort_(std::make_shared<SortState>())
{
    resize(900, 560);
    setStatusDuration(3000);

    navigator_ = new Navigator(nullptr, MoveButtons, this);
    insertToolButton(navigator_);

    // Sized before any slot is filled, because the own buttons and the base window's calculator,
    // quit and help buttons are stored by slot.
    buttons_.resize(ActionCount);
    struct Made {
        Action action;
        const char *text;
        Icon icon;
    };
    // Each button has its Alt letter, as "&Quitter" has: the list is run
    // from the keyboard too.
    const Made made[] = {
        {Action::Supprimer, "&Supprimer", Icon::Remove}, {Action::Modifier, "&Modifier", Icon::Modify},
        {Action::Ajouter, "&Ajouter", Icon::Add},        {Action::Imprimer, "&Imprimer", Icon::Print},
        {Action::Chercher, "&Chercher", Icon::Search},
    };
    for (const Made &m : made) {
        QToolButton *b = makeToolButton(QString::fromUtf8(m.text), icon(m.icon));
        // The object name drops the '&', so "&Supprimer" is found as "Supprimer".
        b->setObjectName(QString::fromUtf8(m.text).remove(QLatin1Char('&')));
        insertToolButton(b);
        buttons_[slot(m.action)] = b;
    }
    // Exporter goes just before the quit button, not at the end of the own buttons like the
    // others.
    QToolButton *exporter = makeToolButton(QStringLiteral("&Exporter"), icon(Icon::Export));
    exporter->setObjectName(QStringLiteral("Exporter"));
    insertToolButton(exporter, quitButton());
    buttons_[slot(Action::Exporter)] = exporter;
    buttons_[slot(Action::Calculatrice)] = calculatorButton();
    buttons_[slot(Action::Quitter)] = quitButton();
    buttons_[slot(Action::Aide)] = helpButton();
    button(Action::Supprimer)->setToolTip(QStringLiteral("Supprimer la fiche sélectionnée"));
    button(Action::Ajouter)->setToolTip(QStringLiteral("Ajouter une fiche"));
    button(Action::Chercher)->setToolTip(QStringLiteral("Effectuer une recherche"));
    button(Action::Imprimer)->setToolTip(QStringLiteral("Imprimer la liste"));
    button(Action::Exporter)->setToolTip(QStringLiteral("Exporter les données vers un classeur"));
    modifyHint_ = QStringLiteral("Modifier la fiche sélectionnée");
    viewHint_ = QStringLiteral("Voir la fiche sélectionnée");

    // Calculatrice, Quitter and Aide are stored in buttons_ but not connected to runAction() here.
    for (Action a : {Action::Supprimer, Action::Modifier, Action::Ajouter, Action::Imprimer, Action::Chercher,
                     Action::Exporter}) {
        connect(button(a), &QToolButton::clicked, this, [this, a] { runAction(a); });
    }

    topBandWidget_ = new QWidget(this);
    topBand_ = new QHBoxLayout(topBandWidget_);
    topBand_->setContentsMargins(8, 4, 8, 4);
    topBandWidget_->hide();

    tabBar_ = new QTabBar(this);
    // The tabs from the keyboard, as in any tabbed window: Ctrl+Tab and
    // Ctrl+Page down forward, Ctrl+Shift+Tab and Ctrl+Page up back.
    const auto stepTab = [this](int step) {
        // Adding n before the modulo keeps the index non-negative: at index 0 of 3 tabs, a step of
        // -1 gives (0 - 1 + 3) % 3 = 2. With one tab or none, nothing moves.
        const int n = tabBar_->count();
        if (n > 1)
            tabBar_->setCurrentIndex((tabBar_->currentIndex() + step + n) % n);
    };
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [stepTab] { stepTab(1); });
    // With Shift held, Qt reports the Tab key as Backtab, so this is the sequence that
    // Ctrl+Shift+Tab produces.
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [stepTab] { stepTab(-1); });
    tabBar_->setObjectName(QStringLiteral("Onglets"));
    tabBar_->setUsesScrollButtons(true);
    tabBar_->setExpanding(false);
    tabBar_->setDocumentMode(true);
    // The tab bar never takes the keyboard focus, which stays in the grid; the shortcuts above
    // move between tabs.
    tabBar_->setFocusPolicy(Qt::NoFocus);
    tabBar_->hide();
    stack_ = new QStackedWidget(this);
    connect(tabBar_, &QTabBar::currentChanged, this, &ListWindow::currentTabChanged);

    // The top band, tab bar and page stack follow the layout's first item in that order; only the
    // stack stretches.
    mainLayout()->insertWidget(1, topBandWidget_);
    mainLayout()->insertWidget(2, tabBar_);
    mainLayout()->insertWidget(3, stack_, 1);
}

// The description is stored before it is built, and the rights are set last, so the recount they
// start sees the finished tabs.
ListWindow::ListWindow(data::ModuleData &md, ListDescription desc, QChar rights, QWidget *parent)
    : ListWindow(parent)
{
    md_ = &md;
    desc_ = std::move(desc);
    buildFromDescription();
    setRights(rights);
}

ListWindow::~ListWindow()
{
    // However the window goes, the shared tables are left as it found them.
    restoreTables();
}

// Tabs over the same table share one page and grid. tabsOn counts the tabs of each table so that
// each of them knows whether it is shared.
void ListWindow::buildFromDescription()
{
    setWindowTitle(desc_.title);
    setHelpContext(desc_.helpContext);
    QHash<data::Table *, int> pageOf;
    QHash<data::Table *, int> tabsOn;
    for (const ListTab &t : std::as_const(desc_.tabs))
        ++tabsOn[md_->table(t.table)];
    for (const ListTab &t : std::as_const(desc_.tabs)) {
        data::Table *table = md_->table(t.table);
        // Only the first tab over a table makes its page, so the grid's columns come from that
        // tab; a later tab's column set does not change the grid.
        if (!pageOf.contains(table)) {
            const data::TableDef &def = table->definition();
            pageOf.insert(table, addPage(table, gridColumns(t.columns, def, fontMetrics())));
            // Hidden columns stay in the model (a search may use them) but not on screen.
            for (int c = 0; c < t.columns.size(); ++c)
                pages_.last().grid->setColumnHidden(c, t.columns.at(c).hidden);
        }
        const int index = addTabOnPage(pageOf.value(table), t.title, t.singular, t.plural);
        Tab &tab = tabList_[index];
        tab.searchFields = t.search;
        tab.filter = t.filter;
        // With two tabs over one table, both are shared: switching between them swaps or clears
        // the table's filter in applyTabFilter().
        tab.shared = tabsOn.value(table) > 1;
        tab.titleColour = t.titleColour;
        if (t.result.styles.any()) {
            const ResultStyles styles = t.result.styles;
            // The column list is copied into the styler so that a model column index can be turned
            // into its field when the cell is painted.
            const QList<GridColumn> cols = pages_.at(tab.page).grid->tableModel()->columns();
            pages_.at(tab.page).grid->tableModel()->setCellStyler(
                [styles, cols](const data::Table &tb, int row, int column, bool selected) {
                    return styles.cell(tb, row, cols.at(column).field, selected, false);
                });
        }
        for (const BandLabel &b : t.result.labels) {
            QWidget *page = pages_.at(tab.page).widget;
            auto *label = new QLabel(page);
            label->setObjectName(b.name);
            // A label below the grid goes under the page and wraps its text; any other label sits
            // in the band beside the count.
            label->setWordWrap(b.below);
            if (b.below)
                page->layout()->addWidget(label);
            else
                pages_.at(tab.page).band->addWidget(label);
            tab.bandLabels.append({label, b});
        }
        for (const ListTotal &total : t.totals) {
            // One label for the total, one more for its part, and one more for the rest when the
            // rest has a label. A total with a part and a rest label therefore takes 3 labels;
            // this order is the one showTotals() fills.
            const int lines = 1 + (total.part ? 1 : 0) + (total.part && !total.restLabel.isEmpty() ? 1 : 0);
            for (int k = 0; k < lines; ++k) {
                auto *label = new QLabel(pages_.at(tab.page).widget);
                // For example, the second total label of tab 1 is named "Total1_1".
                label->setObjectName(QStringLiteral("Total%1_%2").arg(index).arg(tab.totals.size()));
                label->hide();
                pages_.at(tab.page).band->addWidget(label);
                tab.totals.append(label);
            }
        }
    }
    // The stretch after all the band's labels packs them to the left.
    for (const Page &p : std::as_const(pages_))
        p.band->addStretch(1);

    const struct {
        Action action;
        bool offered;
    } actions[] = {{Action::Supprimer, !desc_.noDelete},
                   {Action::Ajouter, bool(desc_.add)},
                   {Action::Imprimer, bool(desc_.print)},
                   {Action::Chercher, !desc_.noSearch},
                   {Action::Exporter, bool(desc_.exportList)}};
    for (const auto &a : actions)
        setButtonVisible(a.action, a.offered);
    // Modifier stays visible when the window can only view records, because under "V" it opens the
    // view.
    setButtonVisible(Action::Modifier, bool(desc_.modify) || bool(desc_.view));
    applyHints(0);
    // Only hidden here; setButtonVisible() never shows a calculator that is already hidden.
    if (!desc_.calculator)
        setButtonVisible(Action::Calculatrice, false);
}

int ListWindow::addPage(data::Table *table, const QList<GridColumn> &columns)
{
    auto *page = new QWidget(stack_);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 0);
    pageLayout->setSpacing(4);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(4, 0, 4, 0);
    band->setSpacing(16);
    auto *count = new QLabel(page);
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);
    band->addWidget(count);
    pageLayout->addLayout(band);
    auto *grid = new DataGrid(table, columns, page);
    grid->setSortState(sort_);
    pageLayout->addWidget(grid, 1);
    stack_->addWidget(page);

    // pages_ and the stack both grow by one here, so a page's index in pages_ is also its index in
    // the stack.
    const int index = int(pages_.size());
    pages_.append(Page{page, grid, count, band});
    connect(grid, &DataGrid::rowActivated, this, &ListWindow::openRecord);
    // Only a change on the page that is shown recounts, so a table in the background cannot
    // overwrite the current tab's count.
    connect(table, &data::Table::layoutChanged, this, [this, index] {
        if (currentTab() >= 0 && tabList_.at(currentTab()).page == index)
            recount();
    });
    connect(table, &data::Table::stateChanged, this, [this, index] {
        if (currentTab() >= 0 && tabList_.at(currentTab()).page == index) {
            updateQuit();
            recount();
        }
    });
    return index;
}

int ListWindow::addTabOnPage(int page, const QString &title, const QString &singular, const QString &plural)
{
    const int index = int(tabList_.size());
    // The tab is appended before tabBar_->addTab(), so that currentTabChanged() finds it when the
    // tab bar reports a current index. Its search fields, filter, totals and colour start empty
    // until buildFromDescription() fills them.
    tabList_.append(Tab{page, singular, plural, {}, {}, false, {}, {}});
    tabBar_->addTab(title);
    // A single tab needs no tab bar.
    tabBar_->setVisible(tabList_.size() > 1);
    // The first tab is made current explicitly, so its page, navigator and count are set up.
    if (index == 0)
        currentTabChanged(0);
    return index;
}

int ListWindow::addTab(const QString &title, data::Table *table, const QList<GridColumn> &columns,
                       const QString &singular, const QString &plural)
{
    return addTabOnPage(addPage(table, columns), title, singular, plural);
}

// Runs once, and only for a window built with ModuleData. The tables are set up here and not in
// the constructor, so a window that is never shown leaves them untouched.
void ListWindow::prepare()
{
    if (!md_ || prepared_)
        return;
    BusyCursor busy;
    prepared_ = true;
    for (const Page &p : std::as_const(pages_)) {
        data::Table *t = p.grid->table();
        // Whether the table was active, its index and its order are read before open(), so
        // restoreTables() can return to that state. The bookmark is taken after open(), when there
        // is a position to mark.
        found_.push_back(Found{t, t->isActive(), t->indexName(), t->orderField(), t->orderDescending(), {}});
        t->open();
        found_.back().position = t->bookmark();
        // The description's index is set when the table uses another index, or when it is sorted
        // by an order field. For example, a table ordered by a field is put back on desc_.index
        // even when its index name already matches.
        if (!desc_.index.isEmpty() && (t->indexName() != desc_.index || !t->orderField().isEmpty()))
            t->setIndexName(desc_.index);
    }
    computeResults();
    // Resetting shownTab_ makes the current tab count as new, so no record is posted and its
    // filter and count are applied.
    shownTab_ = -1;
    currentTabChanged(currentTab());
    countOtherPages();
}

// Only described tabs that have a compute function are handled. After each computation, an active
// table is read again, moved to its first row, and its grid is widened to its contents.
void ListWindow::computeResults()
{
    for (int k = 0; k < desc_.tabs.size(); ++k) {
        const ResultTab &r = desc_.tabs.at(k).result;
        data::Table *t = table(k);
        if (!r.compute || !t)
            continue;
        BusyCursor busy;
        // The result of attempt() is not used here; an active table is refreshed whether or not
        // the computation went through.
        attempt(this, [&] { r.compute(*this); });
        if (t->isActive()) {
            t->refresh();
            t->first();
            if (DataGrid *g = grid(k))
                g->widenToContents();
        }
    }
}

// Before prepare() there are no figures to redo, so the call does nothing.
void ListWindow::recompute()
{
    if (!prepared_)
        return;
    computeResults();
    recount();
}

QLabel *ListWindow::bandLabel(const QString &name) const
{
    for (const Tab &t : tabList_)
        for (const auto &b : t.bandLabels)
            if (b.first->objectName() == name)
                return b.first;
    return nullptr;
}

void ListWindow::showBandLabels(int tab)
{
    // The labels speak of figures computed at the opening.
    if (!prepared_)
        return;
    for (const auto &b : tabList_.at(tab).bandLabels) {
        if (!b.second.text)
            continue;
        const LabelText text = b.second.text(*this);
        b.first->setText(text.text);
        QFont f = b.first->font();
        f.setBold(text.bold);
        b.first->setFont(f);
        QPalette pal = b.first->palette();
        // A label text without a valid colour is painted black, so a colour set by an earlier call
        // does not remain.
        pal.setColor(QPalette::WindowText, text.colour.isValid() ? text.colour : QColor(Qt::black));
        b.first->setPalette(pal);
    }
}

// Each tab shows its count from the opening, not only once it has been
// visited: the tabs on other pages are counted under their own filter
// without moving or filtering their table. A tab sharing the current page
// shares its count label too, which the current tab fills.
void ListWindow::countOtherPages()
{
    const int current = currentTab();
    if (current < 0)
        return;
    for (int k = 0; k < tabList_.size(); ++k) {
        const Tab &tab = tabList_.at(k);
        // Tabs on the current page share its count label, which recount() fills, so they are
        // skipped here.
        if (tab.page == tabList_.at(current).page)
            continue;
        const data::Table *t = table(k);
        int count = 0;
        if (t && t->isActive()) {
            const int rows = t->recordCount();
            // Without a filter, the count is the table's record count; with one, every row is
            // tested. For example, 40 rows of which 12 match give "12 …" in the plural word.
            if (!tab.filter)
                count = rows;
            else
                for (int r = 0; r < rows; ++r)
                    count += t->matchesAt(r, tab.filter) ? 1 : 0;
        }
        countLabel(k)->setText(countText(k, count));
    }
}

// done() and the destructor both call this method. The first call clears found_ and prepared_, so
// the second one does nothing.
void ListWindow::restoreTables()
{
    // A result table holds its figures only while its window shows them.
    if (prepared_)
        for (int k = 0; k < desc_.tabs.size(); ++k)
            if (desc_.tabs.at(k).result.compute && table(k) && !table(k)->isEditing())
                table(k)->emptyTable();
    for (const Found &f : found_) {
        data::Table *t = f.table;
        if (!t->isActive() || t->isEditing())
            continue;
        // The position is read before the filter is cleared, so keepPosition returns to the record
        // the user left.
        const data::Table::Bookmark left = t->bookmark();
        if (t->filtered())
            t->clearFilter();
        if (t->indexName() != f.indexName || t->orderField() != f.orderField ||
            t->orderDescending() != f.descending) {
            // A table found without an order field gets its index back; otherwise its order field
            // and direction are set again.
            if (f.orderField.isEmpty())
                t->setIndexName(f.indexName);
            else
                t->setOrderField(f.orderField, f.descending);
        }
        // A table that the window opened is closed again. An open table goes back to the record
        // the user left when keepPosition is set, and otherwise to where it was found.
        if (!f.wasActive)
            t->close();
        else if (desc_.keepPosition)
            t->gotoBookmark(left);
        else if (f.position.valid())
            t->gotoBookmark(f.position);
    }
    found_.clear();
    prepared_ = false;
}

// Tabs outside the description, such as those made by addTab(), get one shared empty set.
const data::ColumnSet &ListWindow::columns(int tab) const
{
    static const data::ColumnSet none;
    return tab >= 0 && tab < desc_.tabs.size() ? desc_.tabs.at(tab).columns : none;
}

const data::ColumnSet &ListWindow::printColumns(int tab) const
{
    const data::ColumnSet &own =
        tab >= 0 && tab < desc_.tabs.size() ? desc_.tabs.at(tab).printColumns : columns(tab);
    // An empty print set falls back to the grid's columns. Out of range, both sets are the empty
    // one.
    return own.isEmpty() ? columns(tab) : own;
}

const data::ColumnSet &ListWindow::exportColumns(int tab) const
{
    const data::ColumnSet &own =
        tab >= 0 && tab < desc_.tabs.size() ? desc_.tabs.at(tab).exportColumns : columns(tab);
    return own.isEmpty() ? columns(tab) : own;
}

QList<QLabel *> ListWindow::totalLabels(int tab) const
{
    return tab >= 0 && tab < tabList_.size() ? tabList_.at(tab).totals : QList<QLabel *>();
}

QToolButton *ListWindow::button(Action action) const
{
    return buttons_.at(slot(action));
}

void ListWindow::setButtonVisible(Action action, bool visible)
{
    // No calculator on this desktop stays no calculator.
    if (action == Action::Calculatrice && calculatorButton()->isHidden() && visible)
        return;
    button(action)->setVisible(visible);
}

void ListWindow::setHint(Action action, const QString &hint)
{
    if (action == Action::Modifier)
        modifyHint_ = hint;
    // Under "V", with a view hint set, Modifier's tooltip shows the view hint; the modify hint is
    // still stored for when the rights change.
    button(action)->setToolTip(action == Action::Modifier && viewOnly() && !viewHint_.isEmpty() ? viewHint_
                                                                                                : hint);
}

void ListWindow::setViewHint(const QString &hint)
{
    viewHint_ = hint;
    // The recount applies the new hint to Modifier's tooltip under "V".
    recount();
}

QToolButton *ListWindow::addToolButton(const QString &text, const QIcon &icon, const QString &hint,
                                       Action before)
{
    QToolButton *b = makeToolButton(text, icon, hint);
    insertToolButton(b, button(before));
    return b;
}

void ListWindow::setRights(QChar letter)
{
    rights_ = letter;
    // The recount applies the rights to the buttons and to Modifier's text and picture.
    recount();
}

void ListWindow::setSearchFields(int tab, const QList<SearchField> &fields)
{
    // `tab` must be an existing tab index.
    tabList_[tab].searchFields = fields;
}

int ListWindow::currentTab() const
{
    // With no tabs the tab bar's index is not used, and -1 stands for no tab.
    return tabList_.isEmpty() ? -1 : tabBar_->currentIndex();
}

void ListWindow::setCurrentTab(int tab)
{
    tabBar_->setCurrentIndex(tab);
}

DataGrid *ListWindow::grid(int tab) const
{
    return tab >= 0 && tab < tabList_.size() ? pages_.at(tabList_.at(tab).page).grid : nullptr;
}

data::Table *ListWindow::table(int tab) const
{
    DataGrid *g = grid(tab);
    return g ? g->table() : nullptr;
}

QLabel *ListWindow::countLabel(int tab) const
{
    // Tabs that share a page also share this label.
    return pages_.at(tabList_.at(tab).page).count;
}

QHBoxLayout *ListWindow::tabBand(int tab) const
{
    return pages_.at(tabList_.at(tab).page).band;
}

QString ListWindow::countText(int tab, int count) const
{
    const Tab &t = tabList_.at(tab);
    // Below 2 the word stays singular, so "0 recette" too.
    return QString::number(count) + QLatin1Char(' ') + (count < 2 ? t.singular : t.plural);
}

void ListWindow::recount()
{
    const int tab = currentTab();
    data::Table *t = table(tab);
    // The count is 0 with no current tab, and also when its table is not open.
    const int count = t && t->isActive() ? t->recordCount() : 0;
    if (tab >= 0) {
        countLabel(tab)->setText(countText(tab, count));
        showTotals(tab);
    }
    const bool canChange = !viewOnly();
    // Under "V", Supprimer and Ajouter are disabled, while Modifier stays enabled because it opens
    // the view.
    button(Action::Supprimer)->setEnabled(count >= 1 && canChange);
    button(Action::Modifier)->setEnabled(count > 0);
    button(Action::Imprimer)->setEnabled(count > 0);
    button(Action::Chercher)->setEnabled(count > 0);
    button(Action::Ajouter)->setEnabled(canChange);
    QToolButton *modify = button(Action::Modifier);
    modify->setIcon(icon(viewOnly() ? Icon::View : Icon::Modify));
    modify->setText(viewOnly() ? QStringLiteral("&Voir") : QStringLiteral("&Modifier"));
    modify->setToolTip(viewOnly() && !viewHint_.isEmpty() ? viewHint_ : modifyHint_);
    updateQuit();
    if (tab >= 0) {
        // counted() and the band labels run after the count label, totals and buttons are set.
        counted(tab, count);
        showBandLabels(tab);
    }
}

void ListWindow::showTotals(int tab)
{
    // The totals of every other tab are hidden first, since the tabs of one page share its band.
    for (int k = 0; k < tabList_.size(); ++k)
        for (QLabel *l : tabList_.at(k).totals)
            l->setVisible(k == tab);
    if (tab < 0 || tab >= desc_.tabs.size() || tabList_.at(tab).totals.isEmpty())
        return;
    data::Table *t = table(tab);
    int line = 0;
    for (const ListTotal &total : desc_.tabs.at(tab).totals) {
        // Read without moving the cursor; the record being edited counts
        // with its typed values.
        const data::Table::Sum sum = t ? t->sum(total.field, total.part) : data::Table::Sum{};
        const data::Money all = sum.all, part = sum.part;
        const QList<QLabel *> &labels = tabList_.at(tab).totals;
        labels.at(line++)->setText(total.label + QLatin1Char(' ') + all.format());
        if (total.part) {
            labels.at(line++)->setText(total.partLabel + QLatin1Char(' ') + part.format());
            if (!total.restLabel.isEmpty())
                labels.at(line++)->setText(total.restLabel + QLatin1Char(' ') + (all - part).format());
        }
    }
}

void ListWindow::updateQuit()
{
    data::Table *t = currentTable();
    // With no current table, Quitter stays enabled.
    quitButton()->setEnabled(!t || !t->isEditing());
}

void ListWindow::currentTabChanged(int tab)
{
    if (tab < 0 || tab >= tabList_.size())
        return;
    if (tab != shownTab_ && shownTab_ >= 0 && shownTab_ < tabList_.size()) {
        // A record being typed is posted before another list shows; when it
        // cannot be, the tab stays.
        DataGrid *leaving = grid(shownTab_);
        if (leaving->table()->isEditing() && !leaving->leaveRecord()) {
            // Without the blocker, resetting the index would emit currentChanged and run this
            // method again.
            const QSignalBlocker block(tabBar_);
            tabBar_->setCurrentIndex(shownTab_);
            return;
        }
    }
    shownTab_ = tab;
    // All grids share one sort state, so each grid forgets its sort field, not only the grid being
    // shown.
    for (const Page &p : std::as_const(pages_))
        p.grid->forgetSortField();
    stack_->setCurrentIndex(tabList_.at(tab).page);
    applyTabFilter(tab);
    navigator_->setTable(table(tab));
    // A window built with addTab() has no hints to apply.
    if (!desc_.tabs.isEmpty())
        applyHints(tab);
    recount();
    tabChanged(tab);
}

void ListWindow::applyHints(int tab)
{
    const ListHints *own = tab >= 0 && tab < desc_.tabs.size() ? &desc_.tabs.at(tab).hints : nullptr;
    auto hint = [&](QString ListHints::*which) {
        // A tab's own hint wins when it is non-empty. For example, an empty tab hint for remove
        // falls back to the description's hint for remove.
        return own && !(own->*which).isEmpty() ? own->*which : desc_.hints.*which;
    };
    const std::pair<Action, QString ListHints::*> actions[] = {
        {Action::Supprimer, &ListHints::remove},    {Action::Ajouter, &ListHints::add},
        {Action::Imprimer, &ListHints::print},      {Action::Chercher, &ListHints::search},
        {Action::Exporter, &ListHints::exportList}, {Action::Modifier, &ListHints::modify}};
    for (const auto &[action, which] : actions) {
        // An empty hint leaves the button's tooltip as it was.
        if (const QString h = hint(which); !h.isEmpty())
            setHint(action, h);
    }
    if (const QString h = hint(&ListHints::view); !h.isEmpty())
        setViewHint(h);
    // The navigator's hints of a tab without its own are the kit's.
    const std::pair<NavButton, QString ListHints::*> moves[] = {{NavButton::First, &ListHints::first},
                                                                {NavButton::Prior, &ListHints::prior},
                                                                {NavButton::Next, &ListHints::next},
                                                                {NavButton::Last, &ListHints::last}};
    for (const auto &[button, which] : moves) {
        const QString h = hint(which);
        navigator_->setHint(button, h.isEmpty() ? Navigator::defaultHint(button) : h);
    }
}

void ListWindow::applyTabFilter(int tab)
{
    const Tab &t = tabList_.at(tab);
    DataGrid *g = grid(tab);
    // A style sheet set again re-polishes the whole grid: only when it changes.
    if (t.titleColour.isValid() && g->styleSheet() != titleStyle(t.titleColour))
        g->setStyleSheet(titleStyle(t.titleColour));
    data::Table *table = g->table();
    // The filter is left alone while a record is being typed. An unshared table without a filter
    // is never touched.
    if (!table->isActive() || table->isEditing() || (!t.filter && !t.shared))
        return;
    // A shared tab without a filter clears the filter its sibling tab set. For example, "all" and
    // "paid" tabs over one table alternate between no filter and the paid filter.
    if (t.filter)
        table->setFilterPredicate(t.filter);
    else if (table->filtered())
        table->clearFilter();
}

void ListWindow::openRecord()
{
    data::Table *t = currentTable();
    // An empty list opens nothing.
    if (!t || !t->isActive() || t->recordCount() == 0)
        return;
    if (viewOnly())
        viewRecord();
    else
        modifyRecord();
    recount();
}

void ListWindow::returnTo(const data::Table::Bookmark &back)
{
    data::Table *t = currentTable();
    if (!t || !t->isActive() || t->isEditing())
        return;
    // The table is read again first, so the bookmark can reach a record added or changed
    // meanwhile.
    t->catchUp();
    applyTabFilter(currentTab());
    if (back.valid())
        t->gotoBookmark(back);
    recount();
}

void ListWindow::editRecord(bool asNew, const std::function<void()> &show)
{
    data::Table *t = currentTable();
    if (!t)
        return;
    // The position is taken before the record window runs.
    const data::Table::Bookmark back = t->bookmark();
    show();
    // The argument is evaluated after show(), so for a new record it marks the record that was
    // just posted.
    returnTo(asNew && t->isActive() ? t->bookmark() : back);
}

void ListWindow::editRecord(RecordWindow &record, bool asNew)
{
    editRecord(asNew, [&] { asNew ? record.showOnNew() : record.showOnCurrent(); });
}

void ListWindow::addRecord()
{
    if (desc_.add)
        desc_.add(*this);
}

void ListWindow::modifyRecord()
{
    // A window with only a view function opens the view from Modifier too.
    if (desc_.modify)
        desc_.modify(*this);
    else if (desc_.view)
        desc_.view(*this);
}

void ListWindow::viewRecord()
{
    if (desc_.view)
        desc_.view(*this);
}

void ListWindow::printList()
{
    data::Table *t = currentTable();
    // An empty list, or one that is being edited, is not printed.
    if (desc_.print && t && t->isActive() && !t->isEmpty() && !t->isEditing())
        desc_.print(*this);
}

void ListWindow::exportList()
{
    data::Table *t = currentTable();
    if (desc_.exportList && t && t->isActive() && !t->isEditing())
        desc_.exportList(*this);
}

void ListWindow::deleteRecord()
{
    const int tab = currentTab();
    data::Table *t = table(tab);
    // Tabs beyond the description have no delete rules, so the base deletes nothing on them.
    if (viewOnly() || !t || !t->isActive() || t->isEmpty() || t->isEditing() || tab >= desc_.tabs.size())
        return;
    const DeleteRules &rules = desc_.tabs.at(tab).deletion;
    // The first refusal that returns a non-empty reason stops the delete, as an error or as a
    // warning.
    for (const auto &refusal : rules.refusals) {
        const QString why = refusal(*t);
        if (!why.isEmpty()) {
            if (rules.refusalsAreErrors)
                Messages::error(why, this);
            else
                Messages::warning(why, this);
            return;
        }
    }
    const QString question = rules.confirmation ? rules.confirmation(*t) : QString();
    // The confirmation's default button is No, so pressing Enter keeps the record.
    if (!question.isEmpty() && !Messages::confirm(question, this, Button::No))
        return;
    // The done text is built before the removal, while the record is still current.
    const QString doneText = rules.done ? rules.done(*t) : QString();
    if (rules.progress)
        showStatus(rules.progress(*t));
    // removed is true only when the removal went through; the first row and the done text depend
    // on it.
    const bool removed = attempt(this, [&] {
        if (rules.remove) {
            rules.remove(*this, *t);
        } else {
            BusyCursor busy;
            t->remove();
        }
    });
    // thenFirst moves to the first row only while records remain.
    if (removed && rules.thenFirst && t->isActive() && !t->isEmpty())
        t->first();
    if (removed && !doneText.isEmpty())
        showStatus(doneText);
}

void ListWindow::runAction(Action action)
{
    switch (action) {
    case Action::Supprimer:
        deleteRecord();
        break;
    case Action::Modifier:
        openRecord();
        // openRecord() recounts by itself.
        return;
    case Action::Ajouter:
        // Under "V", Ajouter does nothing and nothing is recounted.
        if (viewOnly())
            return;
        addRecord();
        break;
    case Action::Imprimer:
        printList();
        break;
    case Action::Chercher:
        search();
        break;
    case Action::Exporter:
        exportList();
        break;
    default:
        return;
    }
    recount();
}

void ListWindow::search()
{
    const int tab = currentTab();
    data::Table *t = table(tab);
    if (!t || !t->isActive() || t->isEmpty())
        return;
    QList<SearchField> fields = tabList_.at(tab).searchFields;
    // Without its own search fields, the tab searches the grid's visible columns under their
    // titles.
    if (fields.isEmpty()) {
        const QList<GridColumn> &columns = grid(tab)->tableModel()->columns();
        for (int c = 0; c < columns.size(); ++c)
            if (!grid(tab)->isColumnHidden(c))
                fields.append({columns.at(c).title, columns.at(c).field});
    }
    QStringList labels;
    for (const SearchField &f : std::as_const(fields))
        labels.append(f.label);
    // The last search is kept per window title.
    LastSearch &last = lastSearches()[windowTitle()];
    TChercherDlg dlg(this);
    dlg.setFields(labels);
    // The stored field is clamped to the current list: a stored 5 over 3 fields becomes 2.
    dlg.setFieldIndex(qBound(0, last.field, int(fields.size()) - 1));
    dlg.setText(last.text);
    // Cancelling, or accepting with empty text, keeps the last search unchanged.
    if (runModal(dlg) != QDialog::Accepted || dlg.text().isEmpty())
        return;
    last.field = qBound(0, dlg.fieldIndex(), int(fields.size()) - 1);
    last.text = dlg.text();
    searchRecords(*t, fields.at(last.field).field, last.text, grid(tab));
}

void ListWindow::showEvent(QShowEvent *event)
{
    // prepare() runs on the first showing only.
    prepare();
    // The top band is shown only when the window has put something in it.
    topBandWidget_->setVisible(topBand_->count() > 0);
    BaseWindow::showEvent(event);
}

QSize ListWindow::fittingSize() const
{
    int widest = 0;
    for (const Page &p : pages_) {
        const DataGrid *g = p.grid;
        // Each grid's width is its frames, its scroll bar, its row header when shown, and its
        // visible columns. For example, 2 × 1 + 15 + 300 gives 317.
        int w = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
        if (!g->verticalHeader()->isHidden())
            w += g->verticalHeader()->sizeHint().width();
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (!g->isColumnHidden(c))
                w += g->columnWidth(c);
        }
        widest = std::max(widest, w);
    }
    // The page's margins and the window's.
    return {widest + 24, 0};
}

void ListWindow::done(int result)
{
    // The order is restored before restoreTables(), which then compares each table with the order
    // it was found in.
    for (const Page &p : std::as_const(pages_))
        p.grid->restoreOrder();
    restoreTables();
    BaseWindow::done(result);
}

} // namespace corvane::ui
