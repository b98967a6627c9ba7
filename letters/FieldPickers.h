#pragma once

#include <QEvent>
#include <QObject>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace corvane::letters {

// The small "..." button beside a field that opens its picker.
inline QToolButton *pickerButton(const QString &name, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A double click on the widget runs `action` (the same as the button beside
// it): the field's picker, as the letter windows offer on their fields.
inline void onDoubleClick(QWidget *widget, std::function<void()> action)
{
    class Filter : public QObject {
    public:
        Filter(QObject *parent, std::function<void()> a)
            : QObject(parent)
            , action_(std::move(a))
        {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonDblClick) {
                action_();
                return true;
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> action_;
    };
    widget->installEventFilter(new Filter(widget, std::move(action)));
}

} // namespace corvane::letters
