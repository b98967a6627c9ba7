// The master-detail pair of the kit, over two tables of a fresh club: the
// grid below shows the records of the one above's current record.
#include "ui/MasterDetailWindow.h"
#include "data/OpenedTable.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/Messages.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;

namespace {

ui::ListDescription pairDescription(int *added)
{
    ui::ListDescription desc{.title = QStringLiteral("Locaux et clés")};
    desc.tabs = {{.table = QStringLiteral("Locaux"),
                  .singular = QStringLiteral("local"),
                  .plural = QStringLiteral("locaux"),
                  .columns = {{QStringLiteral("Local")}},
                  .titleColour = QColor(0xA6, 0xCA, 0xF0)},
                 {.table = QStringLiteral("Cles"),
                  .singular = QStringLiteral("clé"),
                  .plural = QStringLiteral("clés"),
                  .columns = {{QStringLiteral("Numero cle")}, {QStringLiteral("Detenteur")}}}};
    // Ajouter on the keys writes one of the current premises.
    desc.add = [added](ui::ListWindow &w) {
        data::Table &t = *w.currentTable();
        t.append();
        if (w.currentTab() == ui::MasterDetailWindow::Detail) {
            t.setValue(QStringLiteral("Numero cle"), QStringLiteral("K%1").arg(++*added));
            t.setValue(QStringLiteral("Detenteur"), QStringLiteral("Martin Paul"));
        } else {
            t.setValue(QStringLiteral("Local"), QStringLiteral("Local %1").arg(++*added));
        }
        t.post();
    };
    return desc;
}

// The user clicks into a grid (offscreen, the window is never active: the
// focus event is sent as the click would send it).
void enter(QWidget *grid)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(grid, &in);
}

void addPremises(data::ModuleData &md, const QString &local, const QStringList &keys)
{
    data::OpenedTable locaux(md.table(QStringLiteral("Locaux")));
    locaux->append();
    locaux->setValue(QStringLiteral("Local"), local);
    locaux->post();
    data::OpenedTable cles(md.table(QStringLiteral("Cles")));
    for (const QString &k : keys) {
        cles->append();
        cles->setValue(QStringLiteral("Local"), local);
        cles->setValue(QStringLiteral("Numero cle"), k);
        cles->setValue(QStringLiteral("Detenteur"), QStringLiteral("Durand Luc"));
        cles->post();
    }
}

TEST(MasterDetailWindow, TheDetailFollowsTheMasterAndTheActiveGridTakesTheButtons)
{
    test::FreshData fx;
    addPremises(fx.md(), QStringLiteral("Gymnase"), {QStringLiteral("G1"), QStringLiteral("G2")});
    addPremises(fx.md(), QStringLiteral("Local matériel"), {QStringLiteral("M1")});
    int added = 0;
    ui::MasterDetailWindow w(fx.md(), pairDescription(&added),
                             {.masterFields = QStringLiteral("Local"),
                              .detailFields = QStringLiteral("Local"),
                              .masterNotes = {QStringLiteral("Les 2 grilles sont liées.")}},
                             QLatin1Char('T'));
    w.show();
    data::Table &locaux = *w.masterTable();
    data::Table &cles = *w.detailTable();
    ASSERT_TRUE(locaux.locate(QStringLiteral("Local"), {QStringLiteral("Gymnase")}));
    EXPECT_EQ(w.countLabel(0)->text(), QStringLiteral("2 locaux"));
    EXPECT_EQ(w.countLabel(1)->text(), QStringLiteral("2 clés"));
    EXPECT_EQ(w.notes(0).at(0)->text(), QStringLiteral("Les 2 grilles sont liées."));
    EXPECT_TRUE(w.grid(0)->isVisible() && w.grid(1)->isVisible()) << "both lists show at once";

    locaux.next();
    EXPECT_EQ(w.countLabel(1)->text(), QStringLiteral("1 clé"));
    EXPECT_EQ(cles.asString(QStringLiteral("Numero cle")), QStringLiteral("M1"));

    // Entering the lower grid makes it the active one.
    EXPECT_EQ(w.currentTab(), ui::MasterDetailWindow::Master);
    enter(w.grid(1));
    EXPECT_TRUE(w.detailActive());
    EXPECT_EQ(w.navigator()->table(), &cles);
    EXPECT_TRUE(w.grid(0)->styleSheet().contains(QStringLiteral("#c0c0c0"))) << "the inactive grid's titles";
    w.button(Action::Ajouter)->click();
    EXPECT_EQ(cles.asString(QStringLiteral("Local")), QStringLiteral("Local matériel"))
        << "takes the master's";
    EXPECT_EQ(w.countLabel(1)->text(), QStringLiteral("2 clés"));

    // The master renamed: its detail follows it on screen.
    locaux.edit();
    locaux.setValue(QStringLiteral("Local"), QStringLiteral("Réserve"));
    locaux.post();
    EXPECT_EQ(w.countLabel(1)->text(), QStringLiteral("0 clé")) << "the keys still name the old reference";

    // Without a master record the detail cannot be added to.
    enter(w.grid(0));
    while (!locaux.isEmpty())
        locaux.remove();
    enter(w.grid(1));
    EXPECT_FALSE(w.button(Action::Ajouter)->isEnabled());
    EXPECT_EQ(w.countLabel(0)->text(), QStringLiteral("0 local"));

    // Closed, the detail shows every record again and the tables close.
    w.quitButton()->click();
    EXPECT_FALSE(locaux.isActive());
    data::OpenedTable all(fx.md().table(QStringLiteral("Cles")));
    EXPECT_EQ(all->recordCount(), 4);
}

} // namespace
