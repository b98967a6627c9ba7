/*
 * The restore window: the officer picks a folder through the panel, the window reads its marker
 * and shows the backup's date line and size, and the Restaurer button, enabled only after a marker
 * was read, asks for confirmation and runs restoreBackup as a cancellable long operation. The
 * chosen folder is stored as the program-wide restore folder, and the button reads it back from
 * there. Affiche returns whether a restore finished.
 */
#include "core/backup/TRestauration.h"

#include "core/backup/BackupSet.h"
#include "core/backup/FolderPanel.h"
#include "core/backup/Restore.h"
#include "core/backup/TChoixRepertoire.h"
#include "data/ModuleData.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "ui/LongOperation.h"
#include "ui/Messages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane::core {

using namespace core::backup;
using ui::Messages;

TRestauration::TRestauration(data::ModuleData &md, QWidget *parent)
    : BaseWindow(parent)
    , md_(md)
    , panel_(new FolderPanel(QStringLiteral("Ré&pertoire à partir duquel la restauration sera faite"), this))
    , contenu_(new QLabel(this))
    , taille_(new QLabel(this))
{
    setObjectName(QStringLiteral("Restauration"));
    setWindowTitle(QStringLiteral("Restauration des données"));
    setHelpContext(HelpContext);
    setStatusDuration(0);

    restaureBtn_ = makeToolButton(QStringLiteral("&Restaurer"), ui::icon(ui::Icon::Import),
                                  QStringLiteral("Restaurer les données"));
    restaureBtn_->setObjectName(QStringLiteral("RestaureBtn"));
    // Stays disabled until a folder with a marker has been chosen.
    restaureBtn_->setEnabled(false);
    insertToolButton(restaureBtn_);
    connect(restaureBtn_, &QToolButton::clicked, this, &TRestauration::RestaureBtnClick);

    contenu_->setObjectName(QStringLiteral("Contenu"));
    taille_->setObjectName(QStringLiteral("Taille"));
    panel_->lines()->addWidget(contenu_);
    panel_->lines()->addWidget(taille_);
    panel_->onChoose = [this] { choisirRepertoire(); };
    mainLayout()->insertWidget(1, panel_, 1);
}

bool TRestauration::Affiche()
{
    panel_->field()->setFocus();
    showModal();
    return restored_;
}

void TRestauration::choisirRepertoire()
{
    const QString chosen =
        TChoixRepertoire::choisir(QStringLiteral("Choix du répertoire à partir duquel vous allez restaurer"),
                                  currentRestoreFolder(), this);
    // A cancelled chooser keeps the previous folder, lines and button state.
    if (chosen.isEmpty())
        return;
    // Stored before the marker is read, so even a folder without a backup becomes the next start
    // folder and the folder RestaureBtnClick would use.
    setCurrentRestoreFolder(chosen);
    panel_->setFolder(chosen);
    std::optional<Marker> marker;
    try {
        marker = readMarker(chosen);
    } catch (const data::StoreError &e) {
        Messages::error(e.message(), this);
    }
    restaureBtn_->setEnabled(marker.has_value());
    if (!marker) {
        line_.clear();
        contenu_->clear();
        taille_->clear();
        Messages::warningYes(noBackupWarning(), this);
        return;
    }
    // Kept so the confirmation names the backup being restored.
    line_ = marker->line;
    contenu_->setText(QStringLiteral("Ce répertoire contient la ") + marker->line);
    taille_->setText(QStringLiteral("Taille des données à restaurer en Octets: ") + marker->sizeText);
}

void TRestauration::RestaureBtnClick()
{
    const QString folder = currentRestoreFolder();
    if (!Messages::confirm(QStringLiteral("Confirmez-vous la restauration à partir de la\r") + line_ +
                               QStringLiteral(" située dans\rle répertoire ") +
                               QDir::toNativeSeparators(folder),
                           this))
        return;
    // Checked here as well as in restoreBackup, so the refusal comes in its own message box before
    // any long operation starts.
    if (sameFolder(folder, dataFolderOf(md_.session()))) {
        Messages::errorYes(sameFolderRestoreError(), this);
        return;
    }
    // One transaction: "Annuler" or a failure leave the data as they were.
    ui::LongOperation op;
    op.title = windowTitle();
    op.session = &md_.session();
    op.cancellable = true;
    // A single step; the restore's percentages are reported against a total of 100.
    op.steps.push_back({QStringLiteral("Restauration des données"), [&](ui::StepProgress &p) {
                            restoreBackup(md_.session(), folder, [&](int percent) {
                                p.report(QStringLiteral("Copie des tables"), percent, 100);
                            });
                        }});
    op.doneText = [] { return QStringLiteral("Restauration des données terminée."); };
    showStatus(QStringLiteral("Restauration des données en cours ..."));
    // A false result, on cancel or failure, clears the status and leaves restored_ as it was.
    if (!ui::runLongOperation(op, this)) {
        showStatus(QString());
        return;
    }
    restored_ = true;
    showStatus(QStringLiteral("Restauration des données terminée."));
}

} // namespace corvane::core
