/*
 * A non-modal dialog that shows the HTML help pages kept in the resources under :/help, one file
 * per context number, with page 1 as the contents and the fallback. showContext is the way in: it
 * reparents the dialog onto the window asking for help, or onto the open modal window, so it keeps
 * receiving input. It then loads the page and brings the dialog forward. The Sommaire button goes
 * back to page 1, and Précédent follows the browser's history.
 */
#include "app/HelpWindow.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace corvane::app {

namespace {

// Must name the same file that hasPage checks: context 12 gives qrc:/help/12.html here and
// :/help/12.html there.
QUrl pageUrl(int context)
{
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(context));
}

} // namespace

bool HelpWindow::hasPage(int context)
{
    return QFile::exists(QStringLiteral(":/help/%1.html").arg(context));
}

HelpWindow::HelpWindow(QWidget *parent)
    : QDialog(parent)
    , browser_(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Aide de Corvane"));
    setModal(false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    browser_->setOpenExternalLinks(true);
    // Lets relative links inside a page resolve to other pages in the resources.
    browser_->setSearchPaths({QStringLiteral(":/help")});
    auto *home = new QPushButton(QStringLiteral("&Sommaire"), this);
    auto *back = new QPushButton(QStringLiteral("&Précédent"), this);
    auto *close = new QPushButton(QStringLiteral("&Fermer"), this);
    connect(home, &QPushButton::clicked, this, [this] { showContext(1); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(home);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::showContext(int context, QWidget *from)
{
    // With no `from`, the open modal window is used. When none is open this is null, and the
    // dialog then has no parent.
    QWidget *owner = from ? from->window() : QApplication::activeModalWidget();
    // The dialog cannot become its own parent, so asking from the help itself keeps its current
    // owner.
    if (owner == this)
        owner = parentWidget();
    if (owner != parentWidget()) {
        // Changing the parent hides the window: it is shown again below, at
        // the place and size the officer gave it.
        const QRect frame = geometry();
        const bool placed = isVisible();
        // The window flags are passed again so it stays a top-level dialog and does not become a
        // child widget drawn inside `owner`.
        setParent(owner, windowFlags());
        if (placed)
            setGeometry(frame);
    }
    // Falls back to the contents, page 1, when the context has no page of its own.
    browser_->setSource(hasPage(context) ? pageUrl(context) : pageUrl(1));
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentSource() const
{
    return browser_->source().toString();
}

} // namespace corvane::app
