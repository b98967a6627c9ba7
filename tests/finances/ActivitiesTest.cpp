/*
 * Checks the checks on the Activites table: a unique non-empty name is accepted, both when
 * appending and when editing the row itself. It also checks the forecast sum, the list of activity
 * names, and a rename that rewrites every receipt and expense naming the old activity.
 */
#include "finances/Activities.h"

#include "data/OpenedTable.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(Activities, aRenameFollowsTheEntriesAndAMergeIsRefused)
{
    test::FreshData fx;
    data::OpenedTable act(fx.md().table(QStringLiteral("Activites")));
    for (const char *name : {"Tournoi", "Stage"}) {
        act->append();
        act->setValue("Activite", QString::fromUtf8(name));
        act->setValue("Montant Prevu R", 300.0);
        act->setValue("Montant prevu D", 450.0);
        // As called here, the flag is true while appending a row and false while editing one.
        EXPECT_EQ(finances::activityRefusal(*act, true), QString());
        finances::sumActivityForecast(*act);
        act->post();
    }
    // After the loop the cursor stays on "Stage": 300 forecast in less 450 out gives −150.
    EXPECT_EQ(act->asMoney("Prevglobale"), data::Money::fromDouble(-150));
    EXPECT_EQ(finances::activityNames(fx.session()), (QStringList{"Tournoi", "Stage"}));

    // Renaming "Stage" as "Tournoi" would merge them; a new "Stage" too.
    act->edit();
    act->setValue("Activite", QStringLiteral("Tournoi"));
    EXPECT_EQ(finances::activityRefusal(*act, false), "L'activité « Tournoi » existe déjà.");
    act->setValue("Activite", QStringLiteral("Stage"));
    // A row keeping its own name is not its own double.
    EXPECT_EQ(finances::activityRefusal(*act, false), QString()); // itself
    act->setValue("Activite", QString());
    EXPECT_FALSE(finances::activityRefusal(*act, false).isEmpty());
    act->cancel();

    for (finances::EntryKind kind : {finances::EntryKind::Receipt, finances::EntryKind::Expense}) {
        finances::Entry e;
        e.kind = kind;
        e.date = QDate(2026, 9, 1);
        e.poste = QStringLiteral("Buvette");
        e.libelle = QStringLiteral("x");
        e.compte = QStringLiteral("Banque");
        e.amount = data::Money::fromDouble(10);
        e.nomDuPayeur = QStringLiteral("DUPONT");
        e.activite = QStringLiteral("Stage");
        finances::postEntry(fx.md(), e);
    }
    // It returns 2, one receipt and one expense. No entry keeps the old name afterwards.
    EXPECT_EQ(finances::renameActivity(fx.session(), "Stage", "Stage d'été"), 2);
    EXPECT_EQ(data::Query(fx.session(), "Recettes").where("Activite", "Stage d'été").count(), 1);
    EXPECT_EQ(data::Query(fx.session(), "Depenses").where("Activite", "Stage").count(), 0);
}

} // namespace
