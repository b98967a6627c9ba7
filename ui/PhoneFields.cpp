/*
 * Gives each telephone field that a group holds a masked editor and an erase button beside it. The
 * button's click puts the window's current record in editing and empties that field.
 */
#include "ui/PhoneFields.h"

#include "ui/Attempt.h"
#include "ui/PhoneEdit.h"
#include "ui/RecordWindow.h"

#include <QPointer>
#include <QToolButton>
#include <algorithm>

namespace corvane::ui {

void addPhoneFields(FormGroup &group, RecordWindow &window)
{
    const struct {
        const char *field, *name, *hint;
    } phones[] = {{"Tel", "EffaceTel", "Effacer n° de téléphone"},
                  {"Port", "EffacePort", "Effacer n° portable"},
                  {"Fax", "EffaceFax", "Effacer n° de fax"}};
    // Guarded pointer: a click after the window is gone finds it null and does nothing.
    QPointer<RecordWindow> w(&window);
    for (const auto &p : phones) {
        const QString field = QString::fromLatin1(p.field);
        const bool present = std::any_of(group.items.begin(), group.items.end(),
                                         [&](const FormItem &i) { return i.field == field; });
        if (!present)
            continue;
        FormItem &item = group.item(field);
        item.make = [](data::Table *table, const QString &f, QWidget *parent) {
            return new PhoneEdit(table, f, parent);
        };
        item.beside = [w, field, p](QWidget *parent) {
            auto *b = new QToolButton(parent);
            b->setObjectName(QString::fromLatin1(p.name));
            b->setText(QStringLiteral("X"));
            b->setToolTip(QString::fromUtf8(p.hint));
            b->setFocusPolicy(Qt::NoFocus);
            QObject::connect(b, &QToolButton::clicked, b, [w, field] {
                data::Table *t = w ? w->table() : nullptr;
                // There is nothing to erase when the table is closed, or has no record and none is
                // being added.
                if (!t || !t->isActive() || (t->isEmpty() && !t->isEditing()))
                    return;
                attempt(w, [&] {
                    // A record already in editing keeps its other changes; errors from edit() or
                    // clear() go through attempt() with the window as parent.
                    if (!t->isEditing())
                        t->edit();
                    t->clear(field);
                });
            });
            return b;
        };
    }
}

} // namespace corvane::ui
