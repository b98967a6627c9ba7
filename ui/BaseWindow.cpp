/*
 * Builds the frame shared by list and record windows: a raised tool bar with Calculatrice, Quitter
 * and Aide and a stretch at its right, and a status line, stacked with no margins. Subclasses
 * reach it through toolBarLayout, mainLayout and insertToolButton. On the first showing, size and
 * place are read from QSettings under placeKey(), and done() writes them back, so every way of
 * closing keeps them. Escape and the close box go through reject() to Quitter while it is enabled,
 * and F1 and Aide open the window's help context.
 */
#include "ui/BaseWindow.h"

#include "ui/Calculator.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/ToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui {

StatusLine::StatusLine(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

BaseWindow::BaseWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setFrameShadow(QFrame::Raised);
    bar->setAutoFillBackground(true);
    toolLayout_ = new QHBoxLayout(bar);
    toolLayout_->setContentsMargins(4, 2, 4, 2);
    toolLayout_->setSpacing(2);

    calculator_ = makeToolButton(QStringLiteral("Calculatrice"), icon(Icon::Calculator),
                                 QStringLiteral("Ouvrir la calculatrice"));
    quit_ =
        makeToolButton(QStringLiteral("&Quitter"), icon(Icon::Quit), QStringLiteral("Fermer cette fenêtre"));
    help_ = makeToolButton(QStringLiteral("Aide"), icon(Icon::Help), QStringLiteral("Obtenir de l'aide"));
    toolLayout_->addWidget(calculator_);
    toolLayout_->addWidget(quit_);
    toolLayout_->addWidget(help_);
    toolLayout_->addStretch(1);
    // No calculator on this desktop: no button, rather than a dead one.
    calculator_->setVisible(!calculatorProgram().isEmpty());

    connect(calculator_, &QToolButton::clicked, this, [] { launchCalculator(); });
    connect(quit_, &QToolButton::clicked, this, [this] { quit(); });
    connect(help_, &QToolButton::clicked, this, [this] { help(); });

    status_ = new StatusLine(this);

    main_ = new QVBoxLayout(this);
    main_->setContentsMargins(0, 0, 0, 0);
    main_->setSpacing(0);
    main_->addWidget(bar);
    main_->addWidget(status_);
}

QToolButton *BaseWindow::makeToolButton(const QString &text, const QIcon &icon, const QString &hint)
{
    return ui::makeToolButton(this, text, icon, hint);
}

void BaseWindow::insertToolButton(QWidget *button, QWidget *before)
{
    button->setParent(toolLayout_->parentWidget());
    // With no before, or one not in the bar (indexOf gives -1), the button goes just in front of
    // Calculatrice. As Calculatrice moves right each time, added buttons come first, in the order
    // they were inserted.
    int at = before ? toolLayout_->indexOf(before) : -1;
    if (at < 0)
        at = toolLayout_->indexOf(calculator_);
    toolLayout_->insertWidget(at, button);
}

int BaseWindow::showModal()
{
    return runModal(*this);
}

QString BaseWindow::placeKey() const
{
    // One place per screen: the class names it, and the title tells apart
    // the screens built on the kit's classes themselves.
    QString key = QString::fromLatin1(metaObject()->className());
    if (key.startsWith(QLatin1String("corvane::ui::")))
        key += QLatin1Char('/') + windowTitle();
    return QStringLiteral("Fenetres/") + key.remove(QStringLiteral("corvane::"));
}

void BaseWindow::showEvent(QShowEvent *event)
{
    // placed_ means only the first showing is placed, so hiding and showing again keeps the
    // officer's size.
    if (!placed_) {
        placed_ = true;
        const QByteArray kept = QSettings().value(placeKey()).toByteArray();
        // Nothing kept, or a kept value Qt cannot restore: the window is only ever widened, to the
        // content's width capped at 95% of the screen's free width. With 1920 free pixels the cap
        // is 1824: a content width of 2000 gives 1824, while 900 on a 700-wide window gives 900.
        // An empty fittingSize has width -1 and resizes nothing.
        if (kept.isEmpty() || !restoreGeometry(kept)) {
            const QSize wanted = fittingSize();
            if (const QScreen *screen = this->screen(); screen && wanted.width() > width()) {
                const int room = screen->availableGeometry().width() * 95 / 100;
                resize(std::max(width(), std::min(wanted.width(), room)), height());
            }
        }
    }
    QDialog::showEvent(event);
}

void BaseWindow::done(int result)
{
    // Only a window placed and still visible saves, so a window never shown cannot overwrite what
    // was kept.
    if (placed_ && isVisible())
        QSettings().setValue(placeKey(), saveGeometry());
    QDialog::done(result);
}

void BaseWindow::reject()
{
    // Quitter is disabled while a record is being edited, so Escape then warns instead of closing.
    if (quit_->isEnabled())
        quit_->click();
    else
        Messages::warning(PendingEditWarning, this);
}

void BaseWindow::quit()
{
    // Through done(), so the place is saved.
    done(QDialog::Accepted);
}

void BaseWindow::setHelpContext(int context)
{
    helpContext_ = context;
    // The message boxes the window opens answer F1 with its page.
    setProperty(HelpContextProperty, context);
}

void BaseWindow::help()
{
    showHelp(helpContext_, this);
}

void BaseWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare F1 opens help; F1 with a modifier goes on to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        help();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace corvane::ui
