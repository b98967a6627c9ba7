#include "ui/MasterDetailWindow.h"

#include "data/ModuleData.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace corvane::ui {

namespace {

QString titleColourStyle(const QColor &c)
{
    return QStringLiteral("QHeaderView::section { background-color: %1; color: black; border: 1px solid "
                          "#a0a0a0; padding: 2px; }")
        .arg(c.name());
}

} // namespace

MasterDetailWindow::MasterDetailWindow(data::ModuleData &md, ListDescription desc, MasterDetailLink link,
                                       QChar rights, QWidget *parent)
    : ListWindow(md, std::move(desc), rights, parent)
    , link_(std::move(link))
{
    Q_ASSERT(tabCount() == 2 && table(Master) != table(Detail));
    // Both pages at once, one over the other, instead of a tab at a time.
    QWidget *stack = pageWidget(Master)->parentWidget();
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("MaitreDetail"));
    splitter->setChildrenCollapsible(false);
    for (int tab : {Master, Detail}) {
        auto *panel = new QWidget(splitter);
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        QList<QLabel *> &notes = tab == Master ? masterNotes_ : detailNotes_;
        for (const QString &text : tab == Master ? link_.masterNotes : link_.detailNotes) {
            auto *note = new QLabel(text, panel);
            note->setWordWrap(true);
            note->setContentsMargins(8, 0, 8, 0);
            layout->addWidget(note);
            notes.append(note);
        }
        layout->addWidget(pageWidget(tab), 1);
        pageWidget(tab)->show(); // the stack had hidden the page it did not show
        grid(tab)->installEventFilter(this);
        splitter->addWidget(panel);
    }
    mainLayout()->insertWidget(mainLayout()->indexOf(stack), splitter, 1);
    stack->hide();
    tabBar()->hide();

    connect(masterTable(), &data::Table::stateChanged, this, &MasterDetailWindow::masterStateChanged);
    // The other list's count follows its changes too.
    for (int tab : {Master, Detail})
        connect(table(tab), &data::Table::layoutChanged, this, [this, tab] {
            if (currentTab() != tab)
                countOther();
        });
}

MasterDetailWindow::~MasterDetailWindow()
{
    unlink();
}

void MasterDetailWindow::showEvent(QShowEvent *event)
{
    ListWindow::showEvent(event); // opens the tables
    link();
}

void MasterDetailWindow::link()
{
    if (linked_ || !masterTable()->isActive() || !detailTable()->isActive())
        return;
    linked_ = true;
    detailTable()->setMasterLink(masterTable(), link_.detailFields, link_.masterFields);
    countOther();
    recount();
}

void MasterDetailWindow::unlink()
{
    if (!linked_)
        return;
    linked_ = false;
    if (detailTable())
        detailTable()->clearMasterLink();
}

void MasterDetailWindow::done(int result)
{
    // The detail shows all its records again before the base puts the
    // tables back.
    unlink();
    ListWindow::done(result);
}

// A master record posted with other values (a renamed premises) is
// followed by its detail as a move to another record is.
void MasterDetailWindow::masterStateChanged(data::Table::State state)
{
    data::Table *detail = detailTable();
    if (linked_ && state == data::Table::State::Browse && detail->isActive() && !detail->isEditing())
        detail->refresh();
    recount();
    countOther();
}

bool MasterDetailWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int tab : {Master, Detail})
            if (watched == grid(tab) && currentTab() != tab)
                setCurrentTab(tab);
    }
    return ListWindow::eventFilter(watched, event);
}

void MasterDetailWindow::tabChanged(int tab)
{
    const int other = tab == Master ? Detail : Master;
    grid(other)->setStyleSheet(titleColourStyle(link_.inactiveTitleColour));
    const QColor own = description().tabs.at(tab).titleColour;
    if (!own.isValid())
        grid(tab)->setStyleSheet({});
    countOther();
}

void MasterDetailWindow::countOther()
{
    if (countingOther_ || currentTab() < 0)
        return;
    const int other = currentTab() == Master ? Detail : Master;
    const data::Table *t = table(other);
    const int count = t && t->isActive() ? t->recordCount() : 0;
    countLabel(other)->setText(countText(other, count));
    countingOther_ = true;
    counted(other, count);
    countingOther_ = false;
}

void MasterDetailWindow::counted(int tab, int count)
{
    Q_UNUSED(count);
    // Only the active list's count decides the buttons; a detail record
    // needs a master record to belong to.
    if (tab != currentTab())
        return;
    if (tab == Detail && (!masterTable()->isActive() || masterTable()->isEmpty()))
        button(Action::Ajouter)->setEnabled(false);
}

void MasterDetailWindow::addRecord()
{
    if (detailActive() && (!masterTable()->isActive() || masterTable()->isEmpty()))
        return;
    ListWindow::addRecord();
}

} // namespace corvane::ui
