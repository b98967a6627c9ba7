/*
 * A modal window that puts a ProfileEditor behind a rights grid, a password field and a status
 * line. The grid shows the editor's "Tempo" table and passes each click to the editor. The three
 * profile buttons call the editor's generate, load and remove, and each writes the returned name
 * to the status line only when it is not empty. Store errors become French error boxes and leave
 * the window open. Affiche fills "Tempo" from `Profil` before the window is shown.
 */
#include "core/users/TListeProfils.h"

#include "core/users/RightsGrid.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "ui/Attempt.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::core {

// editor_ is declared before grid_, so it is built first and editor_->tempo() already exists when
// the grid is given it.
TListeProfils::TListeProfils(data::ModuleData &md, const QString &profilesFolder, QWidget *parent)
    : QDialog(parent)
    , editor_(std::make_unique<ProfileEditor>(md, profilesFolder))
    , grid_(new RightsGrid(editor_->tempo(), this))
    , password_(new QLineEdit(this))
    , status_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Gestion des profils utilisateurs"));
    setObjectName(QStringLiteral("ListeProfils"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(40);

    auto *bar = new QHBoxLayout;
    // `slot` is generic so the lambda takes both member functions and lambdas. autoDefault is off
    // so that Enter in the password field does not press one of these buttons.
    auto addButton = [this, bar](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    addButton(QString::fromUtf8("Générer le profil"), &TListeProfils::generer);
    addButton(QStringLiteral("Charger un profil"), &TListeProfils::charger);
    addButton(QStringLiteral("Supprimer un profil"), &TListeProfils::supprimer);
    bar->addStretch();
    addButton(QStringLiteral("Aide"), [this] { ui::showHelp(184, this); });
    addButton(QStringLiteral("Quitter"), &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QString::fromUtf8("Mot de passe associé au profil"), password_);
    passwordHint_ = new QLabel(QString::fromUtf8("Laissé vide : aucun mot de passe pour un nouveau profil, "
                                                 "mot de passe inchangé pour un profil remplacé."),
                               this);
    passwordHint_->setWordWrap(true);
    form->addRow(QString(), passwordHint_);

    // The grid's column number is cast straight to RightsColumn. A store error while posting the
    // click is shown, and the window stays open.
    connect(grid_, &RightsGrid::cellClicked, this, [this](int row, int column) {
        try {
            editor_->click(row, RightsColumn(column));
        } catch (const data::StoreError &e) {
            ui::Messages::error(e.message(), this);
        }
    });

    status_->setStyleSheet(QStringLiteral("color: #00007f;"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(form);
    layout->addWidget(grid_, 1);
    layout->addWidget(makeRightsLegend(this));
    layout->addWidget(status_);
    resize(680, 760);
}

// Without this delete, the grid, a child widget, would be destroyed by ~QDialog, and that runs
// after editor_ has already been destroyed.
TListeProfils::~TListeProfils()
{
    // The grid lets go of "Tempo" before the editor drops it.
    delete grid_;
}

// Searches every child button, nested ones included, by its exact visible text. It returns the
// first match, or nullptr when there is none.
QPushButton *TListeProfils::button(const QString &text) const
{
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void TListeProfils::clearPassword()
{
    password_->clear();
}

// When the load fails, attempt returns false and the window is not shown. The password field is
// emptied on each showing, so nothing typed earlier carries over.
void TListeProfils::Affiche()
{
    if (!ui::attempt(this, [this] {
            ui::BusyCursor busy;
            editor_->loadFromProfil();
        }))
        return;
    clearPassword();
    ui::runModal(*this);
}

// The password is cleared only when a file was written. On a cancel or a failure, the typed
// password stays for another try.
void TListeProfils::generer()
{
    try {
        const QString name = editor_->generate(password_->text(), this);
        if (!name.isEmpty()) {
            clearPassword();
            status_->setText(QString::fromUtf8("Profil « %1 » enregistré").arg(name));
        }
    } catch (const data::StoreError &e) {
        ui::Messages::error(e.message(), this);
    }
}

// After an error the function returns at once, so neither the status line nor the password
// changes.
void TListeProfils::charger()
{
    QString name;
    try {
        name = editor_->load(this);
    } catch (const data::StoreError &e) {
        ui::Messages::error(e.message(), this);
        return;
    }
    if (!name.isEmpty()) {
        clearPassword();
        status_->setText(QString::fromUtf8("Profil « %1 » chargé").arg(name));
    }
}

// The status line changes only when remove returns a name; the password field is left as it is.
void TListeProfils::supprimer()
{
    const QString name = editor_->remove(this);
    if (!name.isEmpty())
        status_->setText(QString::fromUtf8("Profil « %1 » supprimé").arg(name));
}

} // namespace corvane::core
