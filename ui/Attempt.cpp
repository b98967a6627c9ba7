/*
 * Turns what an officer must hear about into message boxes: attempt() runs the callable and shows
 * a Refused as a warning and a StoreError as an error, says nothing on Aborted, and returns true
 * only when the work ran through. BusyCursor holds Qt's override wait cursor for its lifetime.
 */
#include "ui/Attempt.h"

#include "data/StoreError.h"
#include "data/Table.h"
#include "ui/Messages.h"

#include <QApplication>

namespace corvane::ui {

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

Refused::Refused(const QString &message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{}

bool attempt(QWidget *parent, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const Refused &r) {
        Messages::warning(r.message(), parent);
    } catch (const data::StoreError &e) {
        Messages::error(e.message(), parent);
    } catch (const data::Aborted &) {
    }
    return false;
}

} // namespace corvane::ui
