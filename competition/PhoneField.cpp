/*
 * Builds the small widgets a form puts beside a table field: a masked telephone editor, a clear
 * button and a mail button. Each button holds the table through a QPointer, so a click after the
 * table is destroyed does nothing. Each button also checks that the table is active before it
 * acts. The connections use the button as context, so they end when the button is destroyed.
 */
#include "competition/PhoneField.h"

#include "data/Table.h"
#include "ui/Attempt.h"
#include "ui/Icons.h"
#include "ui/PhoneEdit.h"

#include <QDesktopServices>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

namespace corvane::competition {

QWidget *phoneField(data::Table *table, const QString &field, QWidget *parent)
{
    return new ui::PhoneEdit(table, field, parent);
}

QWidget *clearButton(QWidget *window, data::Table *table, const QString &field, const QString &hint,
                     QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("Effacer ") + field);
    b->setText(QStringLiteral("X"));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    QPointer<data::Table> t(table);
    QObject::connect(b, &QToolButton::clicked, b, [window, t, field] {
        // Nothing to clear when the table is gone or inactive, or when it has no record and none
        // is being edited.
        if (!t || !t->isActive() || (t->isEmpty() && !t->isEditing()))
            return;
        ui::attempt(window, [&] {
            // The record is put into editing first, so the clear applies to an edited record even
            // when the click comes while browsing.
            if (!t->isEditing())
                t->edit();
            t->clear(field);
        });
    });
    return b;
}

QWidget *mailButton(data::Table *table, const QString &field, const QString &hint, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("Mail ") + field);
    b->setIcon(ui::icon(ui::Icon::Mail));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    QPointer<data::Table> t(table);
    QObject::connect(b, &QToolButton::clicked, b, [t, field] {
        if (!t || !t->isActive())
            return;
        const QString address = t->asString(field).trimmed();
        // A blank or whitespace-only field opens nothing; the mail opens with an empty subject and
        // body.
        if (!address.isEmpty())
            QDesktopServices::openUrl(
                QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject=&body=")));
    });
    return b;
}

} // namespace corvane::competition
