/*
 * Holds one process-wide help handler in a function-local static and forwards `showHelp` calls to
 * it when one is set. `setHelpKey` stores a window's help page as a property and binds F1 to show
 * it; `helpContextOf` finds that page by climbing from a widget to its window.
 */
#include "ui/Help.h"

#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace corvane::ui {

namespace {

std::function<void(int, QWidget *)> &handler()
{
    static std::function<void(int, QWidget *)> h;
    return h;
}

} // namespace

void showHelp(int context, QWidget *parent)
{
    if (handler())
        handler()(context, parent);
}

void setHelpHandler(std::function<void(int, QWidget *)> h)
{
    handler() = std::move(h);
}

void setHelpHandler(std::function<void(int)> h)
{
    // An empty handler clears the registration instead of being wrapped, since calling an empty
    // std::function would throw.
    if (!h) {
        handler() = nullptr;
        return;
    }
    handler() = [h = std::move(h)](int context, QWidget *) { h(context); };
}

void setHelpKey(QWidget *window, int context)
{
    window->setProperty(HelpContextProperty, context);
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // The shortcut fires wherever focus sits inside the window.
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window,
                     [window] { showHelp(window->property(HelpContextProperty).toInt(), window); });
}

int helpContextOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant context = w->property(HelpContextProperty);
        if (context.isValid())
            return context.toInt();
        // The search stops at the widget's own window: a window without the property gets 0, not
        // its parent window's page.
        if (w->isWindow())
            break;
    }
    return 0;
}

} // namespace corvane::ui
