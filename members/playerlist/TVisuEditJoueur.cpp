/*
 * Shows the current record of the table it is given, read only, as a sheet of the player form's
 * field groups, with a photo box and a print action. The shown predicate hides "Titre" unless the
 * member sits on the committee and the coach's licence unless he is a coach. The photo is looked
 * up by last and first name in the given folder or the application's photos folder, and the same
 * image is reused for printing.
 */
#include "members/playerlist/TVisuEditJoueur.h"

#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "data/Table.h"
#include "members/player/Photo.h"
#include "members/player/PlayerForm.h"
#include "members/player/PlayerSheets.h"
#include "outputs/report/PrintStep.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::members {

namespace {

// The title and the coach's licence only where they mean something.
ui::SheetView::Shown shownFor(const data::Table &j)
{
    // The predicate keeps j by reference and tests it on each call, so it follows whichever record
    // is current, and it must not outlive the table.
    return [&j](const QString &field) {
        const bool active = j.isActive() && !j.isEmpty();
        if (field == QStringLiteral("Titre"))
            return active && j.asBool(QStringLiteral("Membre bureau"));
        if (field == QStringLiteral("Num licence educateur"))
            return active && j.asBool(QStringLiteral("Educateur"));
        return true;
    };
}

} // namespace

TVisuEditJoueur::TVisuEditJoueur(data::Table &j, QWidget *parent, const QString &photoFolder)
    : SheetWindow(j, parent, shownFor(j))
{
    setWindowTitle(QStringLiteral("Fiche du joueur"));
    setHelpContext(211);

    addGroup(playerIdentityGroup(), 0, 0);
    addGroup(playerAddressGroup(), 1, 0);
    // The fee group sits in column 2 across rows 0 and 1, beside the photo box, which spans the
    // same two rows in column 1.
    addGroup(playerFeeGroup(), 0, 2, 2);
    addGroup(playerEquipmentGroup(), 2, 0);
    addGroup(playerRefereeGroup(), 2, 1);
    addGroup(playerMoreGroup(), 2, 2);

    auto *photoBox = new QGroupBox(QStringLiteral("Photo"), this);
    auto *photoLayout = new QVBoxLayout(photoBox);
    photo_ = new QLabel(photoBox);
    photo_->setFixedSize(150, 190);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::Panel);
    photo_->setFrameShadow(QFrame::Sunken);
    auto *photoHelp = new QLabel(photoBox);
    photoHelp->setWordWrap(true);
    photoHelp->setMaximumWidth(150);
    photoLayout->addWidget(photo_);
    photoLayout->addWidget(photoHelp);
    photoLayout->addStretch(1);
    addWidget(photoBox, 0, 1, 2, 1);
    // Only the two outer columns stretch; the photo column keeps its natural width.
    grid()->setColumnStretch(0, 3);
    grid()->setColumnStretch(2, 3);

    const bool active = j.isActive() && !j.isEmpty();
    const QString nom = active ? j.asString(QStringLiteral("Nom")) : QString();
    const QString prenom = active ? j.asString(QStringLiteral("Prenom")) : QString();
    const QImage image =
        chargePhoto(photoFolder.isEmpty() ? data::appFolders().photos() : photoFolder, nom, prenom);
    if (!image.isNull()) {
        photo_->setPixmap(QPixmap::fromImage(
            image.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        photoHelp->hide();
    } else {
        // The hint shows the expected file name: last name and first name joined with no
        // separator, then ".jpg".
        photoHelp->setText(
            QStringLiteral("Pour voir apparaitre sa photo, mettre celle-ci au format .JPG dans "
                           "le répertoire Photos du logiciel sous la forme\n") +
            nom + prenom + QStringLiteral(".jpg"));
    }
    // The image is captured by value, so the printed sheet uses the photo loaded when the window
    // opened.
    setPrint(QStringLiteral("Imprimer la fiche du joueur"), [this, &j, image] {
        if (!j.isActive() || j.isEmpty())
            return;
        auto sheet = makeTQEditJoueur(j, image);
        core::report::printReport(*sheet, data::parametres(), this);
    });
}

bool TVisuEditJoueur::hasPhoto() const
{
    return !photo_->pixmap().isNull();
}

} // namespace corvane::members
