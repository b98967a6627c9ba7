// The backup and restore windows driven as an officer would: the chooser,
// the questions and their answers, the status line.
#include "core/backup/Backup.h"
#include "core/backup/BackupSet.h"
#include "core/backup/FolderPanel.h"
#include "core/backup/Restore.h"
#include "core/backup/TRestauration.h"
#include "core/backup/TSauvegarde.h"
#include "data/OpenedTable.h"
#include "data/Session.h"
#include "tests/core/backup/BackupFixture.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::core;
using ui::Button;
using ui::withLineBreaks;

namespace {

class BackupWindows : public ::testing::Test, public test::BackupFixture {
protected:
    // Counted through the data module's own table, which shows whether the module sees restored
    // data.
    int members()
    {
        data::OpenedTable j(club.md().table(QStringLiteral("Joueurs")));
        return j->recordCount();
    }
    // Empty when there is no marker.
    QByteArray markerBytes()
    {
        QFile f(backup::markerFile(target()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ui::ScriptedMessages messages;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedModals modals;
};

TEST_F(BackupWindows, aBackupToAChosenFolderThenASecondOneRefusedKeepsTheFirst)
{
    // The folder the chooser will return; it is created first so it can be chosen.
    dialogs.answer(target());
    QDir().mkpath(target());
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TSauvegarde &>(d);
        // On opening, the working folder is proposed, so saving is possible before any choice;
        // compaction is ticked by default.
        EXPECT_TRUE(w.sauveBtn()->isEnabled()) << "the working folder is proposed";
        EXPECT_TRUE(w.compacter()->isChecked());
        EXPECT_TRUE(w.taille()->text().startsWith(QStringLiteral("Taille de la sauvegarde en Octets: ")));
        w.panel()->chooseButton()->click();
        EXPECT_EQ(dialogs.asked().back().caption,
                  QStringLiteral("Choix du répertoire où sera effectuée la sauvegarde"));
        EXPECT_EQ(w.panel()->field()->text(), QDir::toNativeSeparators(target()));
        // The confirmation and the completion message are recorded in that order, the second with
        // its "\r" turned into line breaks.
        w.sauveBtn()->click();
        const QString shown = QDir::toNativeSeparators(target());
        EXPECT_EQ(messages.texts(),
                  QStringList({QStringLiteral("Confirmez-vous la sauvegarde sur ") + shown,
                               withLineBreaks(QStringLiteral("Sauvegarde terminée.\rLes données ont été "
                                                             "sauvegardées dans le répertoire ") +
                                              shown)}));
        EXPECT_EQ(w.statusLine()->currentMessage(), QStringLiteral("Sauvegarde terminée."));
    });
    TSauvegarde(club.md()).Affiche();
    // The first marker, backup date and record stamp, to check that the refused second backup
    // leaves all three.
    const QByteArray first = markerBytes();
    ASSERT_FALSE(first.isEmpty());
    const QString date = backupDate();
    const QDateTime stamp = club.session().modifiedAt(QStringLiteral("Datexpor"));

    // The next opening proposes the folder of the last backup; it holds one.
    messages.clear();
    // The overwrite question below is answered No.
    messages.answer(Button::No);
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TSauvegarde &>(d);
        EXPECT_EQ(w.panel()->field()->text(), QDir::toNativeSeparators(target()));
        w.sauveBtn()->click();
        // The question quotes the marker's first line, cut at its first line break.
        const QString line = QString::fromUtf8(first.left(first.indexOf('\n')));
        EXPECT_EQ(messages.texts(),
                  QStringList(
                      {withLineBreaks(QStringLiteral("Le répertoire de sauvegarde contient "
                                                     "déjà une\r") +
                                      line + QStringLiteral("\rSouhaitez-vous l'écraser par la nouvelle"))}));
    });
    TSauvegarde(club.md()).Affiche();
    // Answering No writes nothing: same marker bytes, same date, and the backup record's
    // modification stamp unchanged.
    EXPECT_EQ(markerBytes(), first);
    EXPECT_EQ(backupDate(), date);
    EXPECT_EQ(club.session().modifiedAt(QStringLiteral("Datexpor")), stamp);
}

TEST_F(BackupWindows, theDataFolderIsNeverATarget)
{
    // The data folder with a trailing slash, as the chooser might return it.
    dialogs.answer(club.dir() + QStringLiteral("/"));
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TSauvegarde &>(d);
        w.panel()->chooseButton()->click();
        // Once the data folder is chosen, saving is disabled.
        EXPECT_FALSE(w.sauveBtn()->isEnabled());
    });
    TSauvegarde(club.md()).Affiche();
}

TEST_F(BackupWindows, theRestoreWarnsOfAFolderWithoutBackupThenRestoresTheChosenOne)
{
    backup::makeBackup(club.session(), target(), false);
    const int before = members();
    club.addPlayer(QStringLiteral("DURAND"), QStringLiteral("Paul"));
    ASSERT_EQ(members(), before + 1);

    // Two folders answered in turn: one without a backup, then the backup.
    dialogs.answer(elsewhere.path());
    dialogs.answer(target());
    // Both questions are answered Yes: the warning after the first choice and the restore
    // confirmation.
    messages.answer(Button::Yes); // the warning
    messages.answer(Button::Yes); // the confirmation
    bool restored = false;
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TRestauration &>(d);
        // Nothing is proposed on opening, so restoring starts disabled.
        EXPECT_FALSE(w.restaureBtn()->isEnabled());
        EXPECT_TRUE(w.panel()->field()->text().isEmpty());
        w.panel()->chooseButton()->click();
        // The folder without a marker brings the warning and leaves the button disabled and the
        // content line empty.
        EXPECT_EQ(messages.texts().value(0), withLineBreaks(backup::noBackupWarning()));
        EXPECT_FALSE(w.restaureBtn()->isEnabled());
        EXPECT_TRUE(w.contenu()->text().isEmpty());

        w.panel()->chooseButton()->click();
        // The backup folder enables the button, and the window shows the marker's line and the
        // size it records.
        ASSERT_TRUE(w.restaureBtn()->isEnabled());
        const auto marker = backup::readMarker(target());
        EXPECT_EQ(w.contenu()->text(), QStringLiteral("Ce répertoire contient la ") + marker->line);
        EXPECT_EQ(w.taille()->text(),
                  QStringLiteral("Taille des données à restaurer en Octets: %1").arg(marker->size));
        w.restaureBtn()->click();
        EXPECT_EQ(messages.texts().value(1),
                  withLineBreaks(QStringLiteral("Confirmez-vous la restauration à partir de la\r") +
                                 marker->line + QStringLiteral(" située dans\rle répertoire ") +
                                 QDir::toNativeSeparators(target())));
        // The third message closes the restore and matches the status line.
        EXPECT_EQ(messages.texts().value(2), QStringLiteral("Restauration des données terminée."));
        EXPECT_EQ(w.statusLine()->currentMessage(), QStringLiteral("Restauration des données terminée."));
    });
    restored = TRestauration(club.md()).Affiche();
    EXPECT_TRUE(restored);
    // After the restore the data module counts the members of the backup, one fewer than just
    // before.
    EXPECT_EQ(members(), before) << "the data module reads the restored members";
}

// Each Alt letter of a window reaches one control.
TEST_F(BackupWindows, altLettersAreNotShared)
{
    TSauvegarde sauvegarde(club.md());
    TRestauration restauration(club.md());
    // Button and label texts of each window are gathered, since both carry Alt letters.
    for (QWidget *w : std::initializer_list<QWidget *>{&sauvegarde, &restauration}) {
        QStringList texts;
        for (auto *b : w->findChildren<QAbstractButton *>())
            texts << b->text();
        for (auto *l : w->findChildren<QLabel *>())
            texts << l->text();
        QString letters;
        for (const QString &t : texts) {
            // The letter after the first '&' of each text, lowercased, must not have been seen
            // before in the same window; a '&' ending a text is skipped.
            const int at = t.indexOf(QLatin1Char('&'));
            if (at < 0 || at + 1 >= t.size())
                continue;
            const QChar letter = t.at(at + 1).toLower();
            EXPECT_FALSE(letters.contains(letter))
                << w->windowTitle().toStdString() << ": " << t.toStdString();
            letters += letter;
        }
        // At least three letters per window, so a window whose texts lost their '&' cannot pass
        // unnoticed.
        EXPECT_GE(letters.size(), 3);
    }
}

} // namespace
