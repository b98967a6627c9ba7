/*
 * Binds a line edit and a calendar button to one date field. The first key writes the field's own
 * value back to put the record in editing. The text is parsed and stored only by settleTyping,
 * which runs on focus loss, Enter, F4, Alt+Down and from a BeforePost hook that aborts the post on
 * a refused date. chooseDate writes a picked date directly, and refresh redraws the box and ends
 * any typing.
 */
#include "ui/FieldDateEdit.h"

#include "ui/Icons.h"
#include "ui/TDateForm.h"

#include "data/StoreError.h"
#include "ui/Messages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace corvane::ui {

FieldDateEdit::FieldDateEdit(data::Table *table, const QString &field, QWidget *parent)
    : QWidget(parent)
    , edit_(new QLineEdit(this))
    , button_(new QToolButton(this))
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    edit_->setInputMask(QString());
    edit_->setMaxLength(10);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &FieldDateEdit::typed);
    if (table) {
        // The hook lives as long as the widget, so a post started with the focus still in the box
        // settles the typed text first.
        postGuard_ =
            std::make_unique<data::HookGuard>(*table, data::Table::Event::BeforePost, [this](data::Table &) {
                // Valider by its Alt letter leaves the focus here.
                if (!settleTyping())
                    throw data::Aborted{};
            });
    }
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    button_->setIcon(icon(Icon::Calendar));
    button_->setToolTip(QStringLiteral("Choisir une date"));
    button_->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, &FieldDateEdit::chooseDate);
    refresh();
}

void FieldDateEdit::setReadOnly(bool readOnly)
{
    binding_->setReadOnly(readOnly);
    edit_->setReadOnly(readOnly);
    button_->setEnabled(!readOnly);
}

void FieldDateEdit::typed()
{
    // Only the first key of a typing run touches the record; later keys just change the text.
    if (typing_)
        return;
    // The first key puts the record in editing, so that Valider and Annuler
    // follow; the date itself is taken when the typing is over.
    const QString text = edit_->text();
    const int cursor = edit_->cursorPosition();
    // The text and cursor are saved before this write, because it may redraw the box; they are put
    // back afterwards. typing_ is set only after the write, since refresh clears it.
    if (!binding_->write(binding_->value()))
        return; // refused: the box shows the record's date again
    typing_ = true;
    edit_->setText(text);
    edit_->setCursorPosition(cursor);
}

bool FieldDateEdit::settleTyping()
{
    if (!typing_)
        return true;
    typing_ = false;
    const QString text = edit_->text().trimmed();
    // An emptied box stores null instead of being refused.
    if (text.isEmpty()) {
        binding_->write(QVariant());
        refresh();
        return true;
    }
    QString why;
    const std::optional<QDate> date = TDateForm::parseTyped(text, &why);
    if (date && binding_->write(*date)) {
        refresh();
        emit dateTyped();
        return true;
    }
    // Whether the date failed to parse or its write was refused, the box goes back to the stored
    // date; only a parse failure shows the parser's message.
    refresh();
    if (!date)
        Messages::warning(why, this);
    return false;
}

void FieldDateEdit::setPickerStart(std::function<QDate()> start)
{
    pickerStart_ = std::move(start);
}

bool FieldDateEdit::chooseDate()
{
    const data::Table *t = binding_->table();
    // Nothing to date without a record.
    if (isReadOnly() || !t || !t->isActive() || (!t->isEditing() && t->isEmpty()))
        return false;
    // An empty or non-date value gives an invalid QDate, so the picker starts from pickerStart_
    // when one is set.
    QDate start = binding_->value().toDate();
    if (!start.isValid() && pickerStart_)
        start = pickerStart_();
    const auto chosen = TDateForm::choose(start, this);
    const bool stored = chosen && binding_->write(*chosen);
    if (stored)
        refresh();
    emit pickerClosed(stored);
    return stored;
}

bool FieldDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        chooseDate();
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        if (key->key() == Qt::Key_F4 || altDown) {
            // Settling first lets the picker open on the typed date; a refused text opens no
            // picker, and the key is consumed either way.
            if (settleTyping())
                chooseDate();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Taken here; a refused date keeps Enter from reaching the window.
            if (!settleTyping())
                return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // Focus lost to a popup leaves the typing pending.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            settleTyping();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FieldDateEdit::refresh()
{
    typing_ = false;
    edit_->setText(binding_->displayText());
}

} // namespace corvane::ui
