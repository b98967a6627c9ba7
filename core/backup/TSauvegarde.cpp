/*
 * Builds and runs the backup window: a folder panel that also holds the data size and a
 * "Compacter" box, plus a toolbar button that copies the data into the chosen folder. The chosen
 * folder lives in the shared current backup folder (setCurrentBackupFolder / currentBackupFolder),
 * not in this class. Affiche seeds that folder from the "Datexpor" record. Both Affiche and
 * choisirRepertoire then go through montreRepertoire, which shows the folder and decides whether
 * "Sauvegarder" is enabled. SauveBtnClick asks for confirmation, checks the folder again, and runs
 * makeBackup as a long operation that reports its progress.
 */
#include "core/backup/TSauvegarde.h"

#include "core/backup/Backup.h"
#include "core/backup/BackupSet.h"
#include "core/backup/FolderPanel.h"
#include "core/backup/TChoixRepertoire.h"
#include "data/ModuleData.h"
#include "data/Query.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "ui/LongOperation.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane::core {

using namespace core::backup;
using ui::Messages;

TSauvegarde::TSauvegarde(data::ModuleData &md, QWidget *parent)
    : BaseWindow(parent)
    , md_(md)
    , panel_(new FolderPanel(QStringLiteral("&Répertoire de sauvegarde"), this))
    , taille_(new QLabel(this))
    , compacter_(new QCheckBox(QStringLiteral("&Compacter les tables avant la sauvegarde"), this))
{
    setObjectName(QStringLiteral("Sauvegarde"));
    setWindowTitle(QStringLiteral("Sauvegarde des données"));
    setHelpContext(HelpContext);
    // The status says how the last backup ended until the window closes.
    setStatusDuration(0);

    sauveBtn_ = makeToolButton(QStringLiteral("&Sauvegarder"), ui::icon(ui::Icon::Export),
                               QStringLiteral("Sauvegarder les données"));
    sauveBtn_->setObjectName(QStringLiteral("SauveBtn"));
    insertToolButton(sauveBtn_);
    connect(sauveBtn_, &QToolButton::clicked, this, &TSauvegarde::SauveBtnClick);

    taille_->setObjectName(QStringLiteral("Taille"));
    compacter_->setObjectName(QStringLiteral("Compacter"));
    compacter_->setChecked(true);
    panel_->lines()->addWidget(taille_);
    panel_->lines()->addWidget(compacter_);
    panel_->onChoose = [this] { choisirRepertoire(); };
    // The panel goes after the layout's first item and takes stretch 1, so it absorbs any extra
    // height.
    mainLayout()->insertWidget(1, panel_, 1);
    // Tab moves from the folder field to its choose button, then to the "Compacter" box.
    setTabOrder(panel_->field(), panel_->chooseButton());
    setTabOrder(panel_->chooseButton(), compacter_);
}

void TSauvegarde::Affiche()
{
    // Only the first "Datexpor" record is read. With none, `last` is empty and the folder stays as
    // it was.
    std::optional<data::Record> last = data::Query(md_.session(), QStringLiteral("Datexpor")).first();
    const QString folder = last ? last->asString(QStringLiteral("Repertoire sauvegarde")) : QString();
    // The stored path may use native separators, so it is normalised before the check. A folder
    // deleted since the last backup is ignored rather than shown.
    if (!folder.isEmpty() && QFileInfo(QDir::fromNativeSeparators(folder)).isDir())
        setCurrentBackupFolder(QDir::fromNativeSeparators(folder));
    // The size is computed once, when the window opens; nothing refreshes it while the window
    // stays up.
    taille_->setText(QStringLiteral("Taille de la sauvegarde en Octets: %1").arg(dataSize(md_.session())));
    montreRepertoire();
    panel_->field()->setFocus();
    showModal();
}

void TSauvegarde::montreRepertoire()
{
    const QString folder = currentBackupFolder();
    panel_->setFolder(folder);
    // The button stays off for an empty folder and for the data's own folder, since a backup must
    // not overwrite the live data.
    sauveBtn_->setEnabled(!folder.isEmpty() && !sameFolder(folder, dataFolderOf(md_.session())));
}

void TSauvegarde::choisirRepertoire()
{
    const QString chosen = TChoixRepertoire::choisir(
        QStringLiteral("Choix du répertoire où sera effectuée la sauvegarde"), currentBackupFolder(), this);
    // An empty answer means the picker was cancelled; the current folder and the button state are
    // kept.
    if (chosen.isEmpty())
        return;
    setCurrentBackupFolder(chosen);
    montreRepertoire();
}

void TSauvegarde::SauveBtnClick()
{
    const QString folder = currentBackupFolder();
    const QString shown = QDir::toNativeSeparators(folder);
    try {
        // When the folder already holds a backup, its marker line is quoted so the user sees what
        // would be overwritten. Refusing stops here, before the second question.
        if (const auto marker = readMarker(folder)) {
            if (!Messages::confirm(QStringLiteral("Le répertoire de sauvegarde contient déjà une\r") +
                                       marker->line +
                                       QStringLiteral("\rSouhaitez-vous l'écraser par la nouvelle"),
                                   this))
                return;
        }
        if (!Messages::confirm(QStringLiteral("Confirmez-vous la sauvegarde sur ") + shown, this))
            return;
        // Checked again after the questions, independently of the button state set in
        // montreRepertoire.
        if (sameFolder(folder, dataFolderOf(md_.session()))) {
            Messages::errorYes(sameFolderBackupError(), this);
            return;
        }
    } catch (const data::StoreError &e) {
        Messages::error(e.message(), this);
        return;
    }
    // The copy is written outside the data: no transaction to hold it, and
    // no "Annuler", which would leave the folder without its marker.
    const bool compact = compacter_->isChecked();
    ui::LongOperation op;
    op.title = windowTitle();
    op.steps.push_back({QStringLiteral("Sauvegarde des données"), [&](ui::StepProgress &p) {
                            if (compact)
                                p.report(QStringLiteral("Compactage des données en cours ..."));
                            // makeBackup's percentage is reported against 100. For example, 40
                            // shows "Copie des données" at 40 of 100.
                            makeBackup(md_.session(), folder, compact, [&](int percent) {
                                p.report(QStringLiteral("Copie des données"), percent, 100);
                            });
                        }});
    op.doneText = [&] {
        return QStringLiteral("Sauvegarde terminée.\rLes données ont été sauvegardées dans le répertoire ") +
               shown;
    };
    showStatus(QStringLiteral("Sauvegarde des données en cours ..."));
    // With a status duration of 0, "Sauvegarde terminée." stays shown after a success; a failure
    // clears the earlier "en cours" text instead.
    showStatus(ui::runLongOperation(op, this) ? QStringLiteral("Sauvegarde terminée.") : QString());
}

} // namespace corvane::core
