/*
 * Opens URLs through one shared static handler, falling back to QDesktopServices when none is set;
 * RecordedDesktop installs a recording handler for as long as it lives.
 */
#include "ui/Desktop.h"

#include <QDesktopServices>

namespace corvane::ui {

namespace {

Desktop::Handler &handler()
{
    static Desktop::Handler h;
    return h;
}

} // namespace

bool Desktop::open(const QUrl &url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void Desktop::setHandler(Handler h)
{
    handler() = std::move(h);
}

RecordedDesktop::RecordedDesktop()
{
    Desktop::setHandler([this](const QUrl &url) {
        opened_.push_back(url);
        return succeed;
    });
}

RecordedDesktop::~RecordedDesktop()
{
    // Clearing the handler restores QDesktopServices, and no handler is left holding this object's
    // pointer.
    Desktop::setHandler({});
}

} // namespace corvane::ui
