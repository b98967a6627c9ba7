/*
 * Removes a member's record from the Joueurs table after a chain of checks and confirmations. A
 * fee already reconciled on the bank account refuses the removal. Otherwise the user confirms the
 * removal, then whether paid fees leave the accounts, then whether the photo files go too. The
 * payment groups from fee::paymentGroups() name the fields each check reads: a receipt number and
 * a paid flag per group. The accounting entries and the record are removed in one session
 * transaction, and the photo files are deleted only after removeMember returns; an optional status
 * callback reports progress.
 */
#include "members/playerlist/PlayerRemoval.h"

#include "data/ModuleData.h"
#include "data/Session.h"
#include "data/Table.h"
#include "finances/Entry.h"
#include "members/fee/FeeLedger.h"
#include "members/player/Photo.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::members::playerlist {

namespace {

// A null receipt number reads as 0, and every caller treats it as no receipt by testing num > 0.
int storedNumber(const data::Table &joueurs, const QString &field)
{
    return joueurs.isNull(field) ? 0 : int(joueurs.asInt(field));
}

} // namespace

// True as soon as one payment group holds a positive receipt number whose fee receipt is
// reconciled; deletePlayer then refuses the removal.
bool hasReconciledReceipt(data::ModuleData &md, const data::Table &joueurs)
{
    for (const fee::PaymentGroup &g : fee::paymentGroups()) {
        const int num = storedNumber(joueurs, g.number);
        if (num > 0 && fee::feeReceiptReconciled(md, num))
            return true;
    }
    return false;
}

// Reads only the paid flags, not the receipt numbers, so a group marked paid without a number
// still counts.
bool hasPaidPayment(const data::Table &joueurs)
{
    for (const fee::PaymentGroup &g : fee::paymentGroups()) {
        if (joueurs.asBool(g.paid))
            return true;
    }
    return false;
}

// Collects the numbers of the groups that are both marked paid and hold a positive receipt number,
// in the order of fee::paymentGroups(); these are the receipts removeMember may take out of the
// accounts.
std::vector<int> paidReceiptNumbers(const data::Table &joueurs)
{
    std::vector<int> numbers;
    for (const fee::PaymentGroup &g : fee::paymentGroups()) {
        const int num = storedNumber(joueurs, g.number);
        if (joueurs.asBool(g.paid) && num > 0)
            numbers.push_back(num);
    }
    return numbers;
}

QStringList photoFiles(data::ModuleData &md, const data::Table &joueurs, const QString &photoFolder)
{
    const QString nom = joueurs.asString(QStringLiteral("Nom"));
    const QString prenom = joueurs.asString(QStringLiteral("Prenom"));
    const QStringList files = fichiersPhoto(photoFolder, nom, prenom);
    // With no matching file there is nothing to offer for deletion, and the table scan below is
    // skipped.
    if (files.isEmpty())
        return {};

    // Another member whose names join into the same file name shares the
    // photo (the member himself is counted once).
    data::Table others(&md.session(), md.table(QStringLiteral("Joueurs"))->tableName());
    // A second Table on the same table name does the scan, so the caller's joueurs keeps the
    // current record that deletePlayer will remove.
    others.open();
    const int nomField = others.fieldIndex(QStringLiteral("Nom"));
    const int prenomField = others.fieldIndex(QStringLiteral("Prenom"));
    const QString stem = nom + prenom;
    int sharing = 0;
    for (int row = 0; row < others.recordCount(); ++row) {
        const QString name =
            others.valueAt(row, nomField).toString() + others.valueAt(row, prenomField).toString();
        // The match ignores case: Dupont+Jean and DUPONT+jean both equal the stem DupontJean. The
        // member himself makes sharing 1, so any count above 1 keeps the files.
        if (name.compare(stem, Qt::CaseInsensitive) == 0)
            ++sharing;
    }
    return sharing > 1 ? QStringList() : files;
}

int removeMember(data::ModuleData &md, data::Table &joueurs, bool withReceipts)
{
    // Only receipts that are not yet reconciled are taken out, and the return counts those that
    // finances::removeEntry accepted; all of this and the record's removal are committed once,
    // together.
    data::Session::Transaction tx(md.session());
    int removed = 0;
    if (withReceipts) {
        for (int num : paidReceiptNumbers(joueurs)) {
            const auto receipt = fee::feeReceipt(md, num);
            if (receipt && !receipt->isReconciled() && finances::removeEntry(md, *receipt))
                ++removed;
        }
    }
    joueurs.remove();
    tx.commit();
    return removed;
}

RemovalOutcome deletePlayer(data::ModuleData &md, data::Table &joueurs, const QString &photoFolder,
                            QWidget *parent, const std::function<void(const QString &)> &status)
{
    auto tell = [&status](const QString &text) {
        if (status)
            status(text);
    };
    // An inactive or empty table has no current member to remove.
    if (!joueurs.isActive() || joueurs.isEmpty())
        return RemovalOutcome::Cancelled;
    if (hasReconciledReceipt(md, joueurs)) {
        ui::Messages::show(
            ui::MessageKind::Confirmation,
            QStringLiteral("Ce joueur a une ou des cotisations pointée(s) sur le compte "
                           "bancaire.\r\rImpossible de le supprimer sur cette saison, mettez le "
                           "INACTIF au besoin"),
            ui::Button::Ok, ui::Button::Ok, parent);
        return RemovalOutcome::Refused;
    }
    if (!ui::Messages::confirm(QStringLiteral("Etes-vous sûr de vouloir supprimer ce joueur ?\r(") +
                                   joueurs.asString(QStringLiteral("Nom")) + QLatin1Char(' ') +
                                   joueurs.asString(QStringLiteral("Prenom")) + QLatin1Char(')'),
                               parent))
        return RemovalOutcome::Cancelled;
    const bool paid = hasPaidPayment(joueurs);
    if (paid && !ui::Messages::confirm(QStringLiteral("Ce joueur a payé des cotisations.\r\rVoulez-vous les "
                                                      "enlever de la comptabilité automatiquement ?"),
                                       parent))
        return RemovalOutcome::Cancelled;

    // Every question comes before any change, so a Cancelled outcome leaves the table, the
    // accounts and the files as they were.
    const QStringList photos = photoFiles(md, joueurs, photoFolder);
    const bool dropPhotos =
        !photos.isEmpty() &&
        ui::Messages::confirm(QStringLiteral("Voulez-vous aussi supprimer sa photo ?"), parent);

    if (paid)
        tell(QStringLiteral("Retrait des éléments en comptabilité ..."));
    tell(QStringLiteral("Suppression du joueur en cours ..."));
    // paid serves as withReceipts, since entries are only removed after the user agreed above; the
    // count that removeMember returns is not used.
    removeMember(md, joueurs, paid);
    // The photo files are deleted only after the record's transaction has been committed.
    if (dropPhotos) {
        for (const QString &file : photos)
            QFile::remove(file);
    }
    tell(QStringLiteral("Suppression du joueur effectué"));
    return RemovalOutcome::Removed;
}

} // namespace corvane::members::playerlist
