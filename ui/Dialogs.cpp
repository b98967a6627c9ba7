/*
 * Sends every file chooser and folder display through one static handler. When the handler is set,
 * it answers a FileRequest instead of a QFileDialog or QDesktopServices call. ScriptedDialogs
 * installs such a handler, which records each request and answers from a queue until its
 * destructor clears it.
 */
#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace corvane::ui {

namespace {

Dialogs::Handler &handler()
{
    static Dialogs::Handler h;
    return h;
}

} // namespace

QString Dialogs::openFile(const QString &caption, const QString &dir, const QString &filter, QWidget *parent)
{
    if (handler())
        return handler()({FileRequest::Kind::Open, caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Dialogs::saveFile(const QString &caption, const QString &dir, const QString &filter, QWidget *parent)
{
    if (handler())
        return handler()({FileRequest::Kind::Save, caption, dir, filter});
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString Dialogs::directory(const QString &caption, const QString &dir, QWidget *parent)
{
    if (handler())
        return handler()({FileRequest::Kind::Directory, caption, dir, {}});
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool Dialogs::showFolder(const QString &folder)
{
    // The handler only returns a string, so any non-empty answer counts as shown.
    if (handler())
        return !handler()({FileRequest::Kind::ShowFolder, {}, folder, {}}).isEmpty();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void Dialogs::setHandler(Handler h)
{
    handler() = std::move(h);
}

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::setHandler([this](const FileRequest &r) {
        asked_.push_back(r);
        if (r.kind == FileRequest::Kind::ShowFolder)
            return r.directory;
        // An exhausted queue answers empty, the same as a cancelled chooser.
        if (answers_.empty())
            return QString();
        QString a = answers_.front();
        // Answers come out in the order answer() queued them.
        answers_.erase(answers_.begin());
        return a;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::setHandler({});
}

} // namespace corvane::ui
