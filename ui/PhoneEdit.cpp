/*
 * Edits a phone number under a digit-pair mask, kept in step with its bound field. The binding
 * calls refresh() on each change of the field, and edited(), run only on the user's own keys,
 * writes the shown text back.
 */
#include "ui/PhoneEdit.h"

#include "ui/InputFilter.h"

#include <QRegularExpression>
#include <QSignalBlocker>

namespace corvane::ui {

namespace {

const QString Mask = QStringLiteral("99-99-99-99-99;_");

bool fitsMask(const QString &stored)
{
    static const QRegularExpression pairs(QStringLiteral("^[0-9]{0,2}(-[0-9]{0,2}){4}$"));
    // Empty counts as fitting, so an empty field keeps the mask.
    return stored.isEmpty() || pairs.match(stored).hasMatch();
}

// What the mask shows, as stored: nothing when no digit was typed.
QString storedText(const QString &shown)
{
    return shown.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? shown : QString();
}

} // namespace

PhoneEdit::PhoneEdit(data::Table *table, const QString &field, QWidget *parent)
    : QLineEdit(parent)
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    setInputMask(Mask);
    startEmptyMaskAtFirstPosition(this);
    connect(this, &QLineEdit::textEdited, this, &PhoneEdit::edited);
    refresh();
}

void PhoneEdit::refresh()
{
    const QString stored = binding_->value().toString();
    const QSignalBlocker block(this);
    const QString mask = fitsMask(stored) ? Mask : QString();
    if (inputMask() != mask)
        setInputMask(mask);
    // The text is replaced only when it differs, so a refresh that follows the user's own write
    // leaves the text and cursor where typing is.
    if (storedText(text()) != stored) {
        setText(stored);
        setCursorPosition(0);
    }
}

void PhoneEdit::edited()
{
    if (inputMask().isEmpty()) {
        // The first key on a foreign number starts it again under the mask.
        const QString digits = text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
        setInputMask(Mask);
        setText(digits);
    }
    const QString stored = storedText(text());
    // Separators alone mean nothing was typed, and are written as null.
    binding_->write(stored.isEmpty() ? QVariant() : QVariant(stored));
}

} // namespace corvane::ui
