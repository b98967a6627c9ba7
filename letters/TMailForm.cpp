/*
 * Dialog that writes one e-mail to members picked from the Joueurs table and hands it to the
 * desktop as a link built by mailLink. The constructor lists each member with a non-blank address
 * as a checkable item, and stores that address and team in mails_ and teams_ at the same index, so
 * item i, mails_[i] and teams_[i] describe one member. Every change of ticks or of separator ends
 * in rebuildRecipients(), which rewrites the read-only recipient box from scratch. envoyer() then
 * sends whatever that box holds. The separator is read from QSettings at start and written back on
 * each change and on every close.
 */
#include "letters/TMailForm.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "letters/MailLink.h"
#include "ui/Desktop.h"
#include "ui/Dialogs.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane::letters {

namespace {

// Help key given both to setHelpKey for the window and to showHelp from the Aide button.
const int help = 97;
// QSettings key holding the separator text, ";" or ",".
const QString SeparatorKey = QStringLiteral("SeparateurMail");

// The buddy makes the label's & shortcut move focus to the widget it captions.
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TMailForm::TMailForm(data::ModuleData &md, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Envoi de messages"));
    ui::setHelpKey(this, help);
    auto *grid = new QGridLayout(this);

    members_ = new QListWidget(this);
    members_->setObjectName(QStringLiteral("Joueurs"));
    auto *all = new QPushButton(QStringLiteral("&Tout sélectionner"), this);
    auto *none = new QPushButton(QStringLiteral("Tout &désélectionner"), this);
    team_ = new QComboBox(this);
    team_->setObjectName(QStringLiteral("Equipe"));
    auto *left = new QVBoxLayout;
    left->addWidget(
        caption(QStringLiteral("&Liste des joueurs possèdant une adresse Email"), members_, this));
    left->addWidget(members_, 1);
    auto *pair = new QHBoxLayout;
    pair->addWidget(all);
    pair->addWidget(none);
    left->addLayout(pair);
    auto *teamRow = new QHBoxLayout;
    teamRow->addWidget(caption(QStringLiteral("Coc&her l'équipe"), team_, this));
    teamRow->addWidget(team_, 1);
    left->addLayout(teamRow);
    grid->addLayout(left, 0, 0, 2, 1);

    recipients_ = new QPlainTextEdit(this);
    recipients_->setReadOnly(true);
    recipients_->setObjectName(QStringLiteral("Destinataires"));
    separator_ = new QComboBox(this);
    separator_->addItems({QStringLiteral("Point-virgule"), QStringLiteral("Virgule")});
    subject_ = new QLineEdit(this);
    message_ = new QPlainTextEdit(this);
    attachments_ = new QListWidget(this);
    auto *joindre = new QPushButton(QStringLiteral("&Joindre"), this);
    auto *effacer = new QPushButton(QStringLiteral("E&ffacer"), this);
    auto *right = new QVBoxLayout;
    right->addWidget(caption(QStringLiteral("Liste des destinata&ires"), recipients_, this));
    right->addWidget(recipients_, 1);
    auto *sep = new QHBoxLayout;
    sep->addWidget(caption(QStringLiteral("&Séparateur d'adresse mail"), separator_, this));
    sep->addWidget(separator_, 1);
    right->addLayout(sep);
    auto *obj = new QHBoxLayout;
    obj->addWidget(caption(QStringLiteral("&Objet:"), subject_, this));
    obj->addWidget(subject_, 1);
    right->addLayout(obj);
    right->addWidget(caption(QStringLiteral("Te&xte du message"), message_, this));
    right->addWidget(message_, 2);
    right->addWidget(caption(QStringLiteral("&Pièces jointes"), attachments_, this));
    auto *files = new QHBoxLayout;
    files->addWidget(attachments_, 1);
    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(joindre);
    fileButtons->addWidget(effacer);
    fileButtons->addStretch(1);
    files->addLayout(fileButtons);
    right->addLayout(files);
    grid->addLayout(right, 0, 1, 2, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *send = buttons->addButton(QStringLiteral("&Envoyer"), QDialogButtonBox::ActionRole);
    send->setObjectName(QStringLiteral("Envoyer"));
    send->setToolTip(QStringLiteral("Envoyer le mail"));
    auto *aide = buttons->addButton(QStringLiteral("&Aide"), QDialogButtonBox::HelpRole);
    auto *quit = buttons->addButton(QStringLiteral("&Quitter"), QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // Every member with an address, former members included, in table order.
    {
        data::OpenedTable joueurs(md.table(QStringLiteral("Joueurs")));
        data::ControlsDisabled quiet(*joueurs);
        for (joueurs->first(); !joueurs->eof(); joueurs->next()) {
            // The address is trimmed, so one made only of spaces counts as none and that member is
            // not listed.
            const QString mail = joueurs->asString(QStringLiteral("Mail")).trimmed();
            if (mail.isEmpty())
                continue;
            // Items, mails_ and teams_ are appended together, so their indexes stay aligned.
            auto *item = new QListWidgetItem(joueurs->asString(QStringLiteral("Nom")) + QLatin1Char(' ') +
                                                 joueurs->asString(QStringLiteral("Prenom")),
                                             members_);
            // Ticking an item emits itemChanged, which rebuilds the recipient list.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            mails_ << mail;
            teams_ << joueurs->asString(QStringLiteral("Equipe"));
        }
        // The walk leaves the cursor at eof, so it is moved back to the first record.
        joueurs->first();
    }
    // "xxxxxxxx" is no team.
    QStringList teams;
    // Each team is kept once, at its first occurrence, before the list is sorted ignoring case.
    for (const QString &t : std::as_const(teams_))
        if (!t.isEmpty() && t != QStringLiteral("xxxxxxxx") && !teams.contains(t))
            teams << t;
    teams.sort(Qt::CaseInsensitive);
    // The blank first entry is shown at start; cocherEquipe() ignores it, so choosing it ticks
    // nothing.
    team_->addItems(QStringList{QString()} + teams);
    // The team choice is disabled when no listed member has a team.
    team_->setEnabled(!teams.isEmpty());
    const QString stored = QSettings().value(SeparatorKey).toString();
    // An unset value or ";" selects index 0 (semicolon) and any other value selects the comma, the
    // same mapping separator() reads back.
    separator_->setCurrentIndex(stored.isEmpty() || stored == QStringLiteral(";") ? 0 : 1);

    connect(members_, &QListWidget::itemChanged, this, &TMailForm::rebuildRecipients);
    connect(all, &QPushButton::clicked, this, &TMailForm::toutSelectionner);
    connect(none, &QPushButton::clicked, this, &TMailForm::toutDeselectionner);
    // activated fires only on a choice made by the user, so setting the index above does not write
    // the setting back.
    connect(separator_, &QComboBox::activated, this, &TMailForm::separatorChanged);
    // activated also fires when the same team is chosen again, which ticks its members again.
    connect(team_, &QComboBox::activated, this, [this] { cocherEquipe(team_->currentText()); });
    connect(joindre, &QPushButton::clicked, this, &TMailForm::joindre);
    // Removes the selected attachment; with no selection currentItem() is null and the delete does
    // nothing.
    connect(effacer, &QPushButton::clicked, this, [this] { delete attachments_->currentItem(); });
    connect(send, &QPushButton::clicked, this, &TMailForm::envoyer);
    connect(aide, &QPushButton::clicked, this, [this] { ui::showHelp(help, this); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 600);
}

int TMailForm::Affiche()
{
    return ui::runModal(*this);
}

QString TMailForm::separator() const
{
    // Index 1 gives ","; any other index, -1 included, gives ";".
    return separator_->currentIndex() == 1 ? QStringLiteral(",") : QStringLiteral(";");
}

void TMailForm::rebuildRecipients()
{
    // The addresses of ticked items are gathered in list order; mails_.at(i) relies on the index
    // alignment set up by the constructor.
    QStringList chosen;
    for (int i = 0; i < members_->count(); ++i)
        if (members_->item(i)->checkState() == Qt::Checked)
            chosen << mails_.at(i);
    recipients_->setPlainText(recipientsText(chosen, separator()));
}

void TMailForm::toutSelectionner()
{
    // The blocker stops itemChanged from rebuilding once per item, so the list is rebuilt once
    // after the loop.
    const QSignalBlocker quiet(members_);
    for (int i = 0; i < members_->count(); ++i)
        members_->item(i)->setCheckState(Qt::Checked);
    rebuildRecipients();
}

void TMailForm::toutDeselectionner()
{
    const QSignalBlocker quiet(members_);
    for (int i = 0; i < members_->count(); ++i)
        members_->item(i)->setCheckState(Qt::Unchecked);
    rebuildRecipients();
}

void TMailForm::cocherEquipe(const QString &team)
{
    // The empty text comes from the blank first entry of the team choice.
    if (team.isEmpty())
        return;
    {
        // Only ticks are added; the blocker's scope ends before the single rebuild.
        const QSignalBlocker quiet(members_);
        for (int i = 0; i < members_->count(); ++i)
            if (teams_.at(i) == team)
                members_->item(i)->setCheckState(Qt::Checked);
    }
    rebuildRecipients();
}

void TMailForm::separatorChanged()
{
    // The choice is saved at once, not only when the dialog closes.
    QSettings().setValue(SeparatorKey, separator());
    rebuildRecipients();
}

void TMailForm::joindre()
{
    // Several files at once; the shared chooser takes one at a time in tests.
    const QString file = ui::Dialogs::openFile(QStringLiteral("Joindre un fichier"), QDir::homePath(),
                                               QStringLiteral("Tous les fichiers (*)"), this);
    // An empty result means the chooser was cancelled; the path is kept with native separators and
    // later passed to mailLink.
    if (!file.isEmpty())
        attachments_->addItem(QDir::toNativeSeparators(file));
}

bool TMailForm::envoyer()
{
    // Checks run in this order: recipients, then message, then subject; a blank subject only asks
    // for confirmation.
    const QString to = recipients_->toPlainText();
    if (to.isEmpty()) {
        ui::Messages::error(QStringLiteral("Vous devez sélectionner des destinataires pour votre message !"),
                            this);
        return false;
    }
    if (message_->toPlainText().isEmpty()) {
        ui::Messages::error(QStringLiteral("Vous devez mettre un message pour vos destinataires ..."), this);
        return false;
    }
    if (subject_->text().isEmpty() &&
        !ui::Messages::confirm(
            QStringLiteral(
                "Vous n'avez pas mis l'objet de votre message\rSouhaitez-vous l'envoyer sans objet ?"),
            this))
        return false;
    QStringList files;
    for (int i = 0; i < attachments_->count(); ++i)
        files << attachments_->item(i)->text();
    // fromEncoded treats the link text as already percent-encoded, so it is not encoded a second
    // time.
    const QUrl link =
        QUrl::fromEncoded(mailLink(to, subject_->text(), message_->toPlainText(), files).toUtf8());
    // The dialog stays open whether or not the link was taken; only the return value tells the
    // caller.
    if (!ui::Desktop::open(link)) {
        ui::Messages::error(QStringLiteral("Aucun programme de messagerie n'a pu prendre ce message."), this);
        return false;
    }
    return true;
}

void TMailForm::done(int result)
{
    // The separator is saved on every close, whatever the result.
    QSettings().setValue(SeparatorKey, separator());
    QDialog::done(result);
}

} // namespace corvane::letters
