/*
 * A login dialog. It lists the profile files known to the LoginProcess, preselects the initial
 * profile the process suggests, and lets the process judge each typed password. validate has three
 * outcomes: accepted stores the chosen profile and closes the dialog, retry clears the field and
 * shows the process's attempt text, and refused closes the dialog. Affiche reports success only
 * after an accepted validation in this showing.
 */
#include "core/users/TLoginForm.h"

#include "data/StoreError.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::core {

namespace {

// The "Aide" button and the F1 key both use this context, so they open the same help page.
constexpr int LoginHelpContext = 183;

} // namespace

TLoginForm::TLoginForm(data::ModuleData &md, const QString &profilesFolder, QWidget *parent)
    : QDialog(parent)
    , process_(md, profilesFolder)
    , profiles_(new QComboBox(this))
    , password_(new QLineEdit(this))
    , attempts_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Prise en compte de votre profil"));
    setObjectName(QStringLiteral("LoginForm"));
    // Not editable, so only a listed profile file can be chosen.
    profiles_->setEditable(false);
    profiles_->setMinimumWidth(260);
    password_->setEchoMode(QLineEdit::Password);
    attempts_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Choisissez votre profil"), profiles_);
    form->addRow(QStringLiteral("Entrez votre mot de passe:"), password_);

    auto *buttons = new QDialogButtonBox(this);
    // Only the button's own clicked signal reaches valider. The box's accepted signal is left
    // unconnected, so the dialog closes only when valider decides.
    QPushButton *valider = buttons->addButton(QStringLiteral("&Valider"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole);
    QPushButton *aide = buttons->addButton(QStringLiteral("Aide"), QDialogButtonBox::HelpRole);
    valider->setDefault(true);
    connect(valider, &QPushButton::clicked, this, &TLoginForm::valider);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(aide, &QPushButton::clicked, this, [this] { ui::showHelp(LoginHelpContext, this); });
    // F1 as in every window, and for the login's message boxes.
    ui::setHelpKey(this, LoginHelpContext);
    // Enter in the password presses "Valider", the default button: one
    // attempt per press.
    connect(profiles_, &QComboBox::textActivated, this, &TLoginForm::chooseProfile);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(attempts_);
    layout->addWidget(buttons);
}

bool TLoginForm::Affiche()
{
    // Reset on each showing, so an acceptance from an earlier showing does not count.
    success_ = false;
    profiles_->clear();
    profiles_->addItems(process_.profiles());
    QString warning;
    const QString initial = process_.initialProfile(&warning);
    if (!warning.isEmpty())
        ui::Messages::warningYes(warning, this);
    if (!initial.isEmpty()) {
        profiles_->setCurrentText(initial);
        // textActivated fires only on a user's pick, not on setCurrentText, so the preselected
        // profile is chosen here explicitly.
        chooseProfile(initial);
    }
    // Checked after the warning and the preselection. With no profile at all, the dialog is never
    // shown and false is returned.
    if (process_.profiles().isEmpty()) {
        ui::Messages::error(QStringLiteral("Aucun profil d'utilisateur n'a été trouvé dans le dossier des profils :\r"
                                           "Corvane ne peut pas continuer."),
                            this);
        return false;
    }
    password_->setFocus();
    ui::runModal(*this);
    return success_;
}

// On a store error, the failing name is removed from the list and the first remaining item is
// tried. Each failing try removes its own item, so the recursion ends when a choice succeeds or
// the list is empty. A replacement is tried only while the process holds no chosen profile.
void TLoginForm::chooseProfile(const QString &name)
{
    try {
        process_.choose(name);
    } catch (const data::StoreError &e) {
        ui::Messages::error(e.message(), this);
        // The damaged profile is no longer offered; the first other one is.
        const int i = profiles_->findText(name);
        if (i >= 0)
            profiles_->removeItem(i);
        if (profiles_->count() > 0 && process_.chosen().isEmpty())
            chooseProfile(profiles_->itemText(0));
    }
}

// On retry, the focus goes back to the cleared field for the next attempt. On refusal, reject
// makes Affiche return false.
void TLoginForm::valider()
{
    switch (process_.validate(password_->text())) {
    case LoginProcess::Outcome::Accepted:
        success_ = true;
        profile_ = process_.chosen();
        accept();
        return;
    case LoginProcess::Outcome::Retry:
        password_->clear();
        attempts_->setText(process_.attemptText());
        password_->setFocus();
        return;
    case LoginProcess::Outcome::Refused:
        password_->clear();
        reject();
        return;
    }
}

} // namespace corvane::core
