/*
 * Checks that a window opened over another data file shows that file's account settings, while the
 * global settings stay those of the live file. Both files name their first account differently.
 * Only the live file's settings become the global ones, because the archive file is told to keep
 * its own before loading. The account combo box of each window is then read to see which names it
 * offers.
 */
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "finances/ui/AccountWindows.h"
#include "tests/support/FreshData.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Edits the single settings row on the stored table, so chargeParametres can read it back.
void nameFirstAccount(data::ModuleData &md, const QString &name)
{
    data::OpenedTable param(md.table(QStringLiteral("Param")));
    param->first();
    param->edit();
    param->setValue(QStringLiteral("Compte 1"), name);
    param->post();
}

// An empty list is returned when the window has no combo box with that object name.
QStringList offered(const QWidget &w)
{
    auto *choice = w.findChild<QComboBox *>(QStringLiteral("DBCompte"));
    QStringList out;
    for (int k = 0; choice && k < choice->count(); ++k)
        out << choice->itemText(k);
    return out;
}

// A window over another club file (a closed season's archive) reads that
// file's settings, and the live program keeps its own.
TEST(ArchiveSettings, AWindowOverAnotherFileShowsThatFilesAccounts)
{
    test::FreshData live;
    nameFirstAccount(live.md(), QStringLiteral("Compte courant"));
    data::chargeParametres(live.md());

    test::FreshData archive;
    nameFirstAccount(archive.md(), QStringLiteral("Livret archivé"));
    // Must come before chargeParametres, or the archive's values would replace the global
    // settings.
    archive.md().keepOwnSettings();
    data::chargeParametres(archive.md());

    EXPECT_EQ(data::parametres().compte[1], QStringLiteral("Compte courant"));
    // The live file's settings object is the global one itself.
    EXPECT_EQ(&live.md().parametres(), &data::parametres());
    EXPECT_EQ(archive.md().parametres().compte[1], QStringLiteral("Livret archivé"));

    finances::TBilCompteForm past(archive.md(), QLatin1Char('T'));
    past.prepare();
    EXPECT_TRUE(offered(past).contains(QStringLiteral("Livret archivé")));
    EXPECT_FALSE(offered(past).contains(QStringLiteral("Compte courant")));
    // Closes the window through its own quit button.
    past.quitButton()->click();

    finances::TBilCompteForm current(live.md(), QLatin1Char('T'));
    current.prepare();
    EXPECT_TRUE(offered(current).contains(QStringLiteral("Compte courant")));
    current.quitButton()->click();
}

} // namespace
