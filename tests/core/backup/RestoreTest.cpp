// The restore: the whole backup checked before anything is replaced, then
// every saved table replaced in one transaction; the left-out tables keep
// what they hold now.
#include "core/backup/Restore.h"
#include "core/backup/Backup.h"
#include "core/backup/BackupSet.h"
#include "data/DataFileCopy.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "tests/core/backup/BackupFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::core::backup;

namespace {

// Each test backs up a fresh club into target() and compares table contents before and after.
class Restore : public ::testing::Test, public test::BackupFixture {
protected:
    // Every record of a table, field by field, in order of entry.
    QStringList contents(const QString &table)
    {
        // Each record becomes one string, its values joined with '|', so whole tables compare as
        // string lists.
        QStringList out;
        for (const data::Record &r : data::Query(club.session(), table).records()) {
            QStringList values;
            for (const data::FieldDef &f : r.definition().fields)
                values << r.value(f.name).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    // A receipt dated 1 October 2024; the payer and the number set each one apart.
    void addReceipt(const QString &payer, double amount, int num)
    {
        data::Record entry(club.session().definition(QStringLiteral("Recettes")));
        entry.setValue(QStringLiteral("Date"), QDate(2024, 10, 1));
        entry.setValue(QStringLiteral("Poste"), QStringLiteral("Buvette"));
        entry.setValue(QStringLiteral("Libelle"), QStringLiteral("Gâteaux de ") + payer);
        entry.setValue(QStringLiteral("Compte"), QStringLiteral("Compte courant"));
        entry.setValue(QStringLiteral("Genre"), QStringLiteral("Recette"));
        entry.setValue(QStringLiteral("Montant recette"), amount);
        entry.setValue(QStringLiteral("Montant depense"), 0.0);
        entry.setValue(QStringLiteral("Num"), num);
        entry.setValue(QStringLiteral("Nom du payeur"), payer);
        data::saveRecord(club.session(), entry);
    }
    // Adds a rights record after the backup is made, so a restore of Droits would show as its
    // loss.
    void changeRights()
    {
        // The rights of the logged-in user: a fresh club has none before the login.
        data::Record r(club.session().definition(QStringLiteral("Droits")));
        r.setValue(QStringLiteral("Options"), QStringLiteral("Saisies"));
        r.setValue(QStringLiteral("Tous"), QStringLiteral("T"));
        data::saveRecord(club.session(), r);
    }
    void expectRefused(const QString &folder, const QString &message)
    {
        // Members and receipts are snapshotted so a refused restore can be shown to change
        // neither.
        const QStringList before = contents(QStringLiteral("Joueurs")) + contents(QStringLiteral("Recettes"));
        try {
            restoreBackup(club.session(), folder);
            ADD_FAILURE() << "restored from " << folder.toStdString();
        } catch (const data::StoreError &e) {
            EXPECT_EQ(e.message(), message);
        }
        EXPECT_EQ(contents(QStringLiteral("Joueurs")) + contents(QStringLiteral("Recettes")), before);
    }
};

TEST_F(Restore, bringsBackMembersAndReceiptsButKeepsTheCurrentRights)
{
    // The backup holds Martin and receipt 1; Durand, receipt 2 and the new rights come after it.
    club.addPlayer(QStringLiteral("MARTIN"), QStringLiteral("Léa"));
    addReceipt(QStringLiteral("MARTIN"), 12.5, 1);
    const QStringList members = contents(QStringLiteral("Joueurs"));
    const QStringList receipts = contents(QStringLiteral("Recettes"));
    makeBackup(club.session(), target(), false);

    club.addPlayer(QStringLiteral("DURAND"), QStringLiteral("Paul"));
    addReceipt(QStringLiteral("DURAND"), 40.0, 2);
    changeRights();
    const QStringList rights = contents(QStringLiteral("Droits"));
    const QStringList towns = contents(QStringLiteral("CodPostTotale"));
    std::vector<int> steps;
    // Members and receipts return to the backup's state, while the rights and postal towns, left
    // out of the backup, keep what they held just before the restore.
    restoreBackup(club.session(), target(), [&](int p) { steps.push_back(p); });

    EXPECT_EQ(contents(QStringLiteral("Joueurs")), members);
    EXPECT_EQ(contents(QStringLiteral("Recettes")), receipts);
    EXPECT_EQ(contents(QStringLiteral("Droits")), rights) << "the rights are those before the restore";
    EXPECT_EQ(contents(QStringLiteral("CodPostTotale")), towns);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 100);
    // The data module's cursors read the restored tables, also after a restart.
    club.reopen();
    EXPECT_EQ(contents(QStringLiteral("Joueurs")), members);
}

TEST_F(Restore, aFolderWithoutMarkerOrTheDataFolderItselfIsRefused)
{
    makeBackup(club.session(), target(), false);
    // Without its marker the folder counts as no backup; Durand is added so that any restore would
    // show.
    QFile::remove(markerFile(target()));
    club.addPlayer(QStringLiteral("DURAND"), QStringLiteral("Paul"));
    expectRefused(target(), noBackupWarning());
    // The data folder, written with a trailing slash, is refused as the data folder.
    expectRefused(club.dir() + QStringLiteral("/"), sameFolderRestoreError());
}

// Checked whole before anything is replaced: a table missing, a damaged
// file or no file at all change nothing.
TEST_F(Restore, anIncompleteOrDamagedBackupChangesNothing)
{
    // Messages name the file with native separators and end with the same stop line, "\r" being
    // the line break inside a message.
    const QString file = QDir::toNativeSeparators(backupFile(target()));
    const QString stop = QStringLiteral("\rLa restauration ne peut pas continuer.");
    // A backup lacking the receipts.
    makeBackup(club.session(), target(), false);
    // The backup file is rewritten from the club without the receipts table as well as the usual
    // left-out ones.
    data::copyDataFileWithout(club.session(), backupFile(target()),
                              leftOutTables(club.session()) << "Recettes");
    club.addPlayer(QStringLiteral("DURAND"), QStringLiteral("Paul"));
    addReceipt(QStringLiteral("DURAND"), 40.0, 2);
    expectRefused(target(),
                  QStringLiteral("La table « Recettes » est introuvable dans le fichier %1.").arg(file) +
                      stop);

    QFile damaged(backupFile(target()));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' over the backup file: it no longer opens as a data file.
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();
    expectRefused(
        target(),
        QStringLiteral("Le fichier %1 est endommagé ou n'est pas une sauvegarde de Corvane.").arg(file) +
            stop);

    // With the file gone, only its absence is reported.
    QFile::remove(backupFile(target()));
    expectRefused(target(), QStringLiteral("Le fichier %1 est introuvable.").arg(file) + stop);
}

} // namespace
