#include "ui/FieldEdits.h"

#include "data/Money.h"
#include "data/StoreError.h"
#include "data/TableValues.h"
#include "ui/Messages.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTime>

namespace corvane::ui {

using data::FieldType;

namespace {

// From this amount on, a typed figure is confirmed.
constexpr data::Money LargeAmount = data::Money::fromUnits(std::int64_t(100000) * 10000);

} // namespace

// ---------------------------------------------------------------- FieldLineEdit

FieldLineEdit::FieldLineEdit(data::Table *table, const QString &field, QWidget *parent)
    : QLineEdit(parent)
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    const data::FieldDef &def = binding_->fieldDef();
    switch (def.type) {
    case FieldType::Money:
    case FieldType::Real:
        ui::setInputFilter(this, InputFilter::Amount);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case FieldType::Int16:
    case FieldType::Int32:
        ui::setInputFilter(this, InputFilter::WholeNumber);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case FieldType::Text:
        if (def.size > 0)
            setMaxLength(def.size);
        break;
    default:
        break;
    }
    connect(this, &QLineEdit::textEdited, this, &FieldLineEdit::edited);
    if (numeric() && table) {
        postGuard_ =
            std::make_unique<data::HookGuard>(*table, data::Table::Event::BeforePost, [this](data::Table &) {
                // Valider by its Alt letter leaves the focus in the box.
                if (!settleTyping())
                    throw data::Aborted{};
            });
    }
    refresh();
}

void FieldLineEdit::setInputFilter(InputFilter filter)
{
    ui::setInputFilter(this, filter);
}

void FieldLineEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    binding_->setReadOnly(readOnly);
}

bool FieldLineEdit::numeric() const
{
    switch (binding_->fieldDef().type) {
    case FieldType::Money:
    case FieldType::Real:
    case FieldType::Int16:
    case FieldType::Int32:
        return true;
    default:
        return false;
    }
}

QString FieldLineEdit::editText() const
{
    const QVariant v = binding_->value();
    if (v.isNull() || !v.isValid())
        return {};
    switch (binding_->fieldDef().type) {
    case FieldType::Money:
        return data::Money::fromDouble(v.toDouble()).formatPlain().remove(QChar(0x00A0));
    case FieldType::Real:
        return data::plainNumber(v.toDouble());
    case FieldType::Int16:
    case FieldType::Int32:
        return QString::number(v.toLongLong());
    default:
        return binding_->displayText();
    }
}

void FieldLineEdit::refresh()
{
    // Called for a change that is not the officer's typing (another record,
    // a value set by the program): the next keystroke starts a new edit.
    typing_ = false;
    pendingInvalid_ = false;
    const QString text = editText();
    if (text != QLineEdit::text()) {
        const QSignalBlocker block(this);
        // The stored value shows as it is, even where the filter would not
        // let it be typed (a negative whole number).
        const QValidator *filter = validator();
        setValidator(nullptr);
        setText(text);
        setValidator(filter);
        // A new value under the cursor is typed over, like one tabbed into.
        if (numeric() && hasFocus())
            selectAll();
        else
            setCursorPosition(0);
    }
}

namespace {

// A time as officers type it: "13:30", "9:05", "13:30:00", "1330", "930",
// "13h30", "13h" or "13". Invalid while it is none of them (yet).
QTime typedTime(QString t)
{
    t.replace(QLatin1Char('h'), QLatin1Char(':'), Qt::CaseInsensitive);
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    for (const char *format : {"H:mm:ss", "H:mm", "H:m"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    bool digits = false;
    const int n = t.toInt(&digits);
    if (!digits || t.size() > 4)
        return {};
    return t.size() <= 2 ? QTime(n, 0) : QTime(n / 100, n % 100);
}

} // namespace

void FieldLineEdit::edited(const QString &text)
{
    const bool time = binding_->fieldDef().type == FieldType::Time;
    if (!numeric() && !time) {
        binding_->write(text);
        return;
    }
    if (!typing_) {
        beforeTyping_ = binding_->value();
        typing_ = true;
    }
    // A number or a time being typed ("-", "12,", "13:") may not be one yet: the record
    // goes in editing at once and takes the value as soon as it parses.
    const QString t = text.trimmed();
    QVariant value;
    bool ok = true;
    if (t.isEmpty()) {
        value = QVariant();
    } else if (time) {
        const QTime typed = typedTime(t);
        ok = typed.isValid();
        if (ok)
            value = typed;
    } else if (binding_->fieldDef().type == FieldType::Money ||
               binding_->fieldDef().type == FieldType::Real) {
        const auto m = data::Money::parse(t);
        ok = m.has_value();
        if (ok)
            value = t;
    } else {
        t.toLongLong(&ok);
        if (ok)
            value = t;
    }
    pendingInvalid_ = !ok;
    if (ok) {
        binding_->write(value);
        return;
    }
    data::Table *table = binding_->table();
    if (binding_->isReadOnly() || !table || !table->isActive() || table->isEditing())
        return;
    // Put the record in editing without a value, keeping the typed text.
    const QString typed = QLineEdit::text();
    const int cursor = cursorPosition();
    if (binding_->write(binding_->value())) {
        const QSignalBlocker block(this);
        setText(typed);
        setCursorPosition(cursor);
        pendingInvalid_ = true;
    }
}

bool FieldLineEdit::holdsZero() const
{
    const QVariant v = binding_->value();
    return v.isNull() || !v.isValid() || v.toDouble() == 0;
}

// A figure is typed over, not into: "35" typed in front of "0,00" would
// store 350. Qt selects the text only for a tab; a window putting the focus
// on the amount selects it too, and so does a click on a zero, focused or
// not (the blank left of the box puts the cursor before the "0,00"). A click
// on a figure other than zero still places the cursor where it falls.
void FieldLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (numeric() && !isReadOnly() && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void FieldLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (numeric() && !isReadOnly() && !hasSelectedText() && holdsZero())
        selectAll();
}

void FieldLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        settleTyping();
}

bool FieldLineEdit::settleTyping()
{
    if (pendingInvalid_) {
        refuseInvalid();
        return false;
    }
    if (!typing_)
        return true;
    typing_ = false;
    if (binding_->fieldDef().type != FieldType::Money)
        return true;
    // A slip of the finger (two zeros too many) is asked about, "Non" first.
    const QVariant v = binding_->value();
    const data::Money amount = data::Money::fromVariant(v);
    if (v.isNull() || v == beforeTyping_ || amount.abs() < LargeAmount)
        return true;
    if (Messages::confirm(QStringLiteral("Le montant de %1 est-il exact ?").arg(amount.format()), this,
                          Button::No))
        return true;
    binding_->write(beforeTyping_);
    refresh();
    return false;
}

void FieldLineEdit::refuseInvalid()
{
    // The box goes back to the value from before the typing, and the officer
    // is told which text was not taken.
    const QString typed = text();
    pendingInvalid_ = false;
    if (typing_ && binding_->value() != beforeTyping_)
        binding_->write(beforeTyping_);
    typing_ = false;
    refresh();
    Messages::error(QStringLiteral("« %1 » n'est pas une valeur valide pour le champ « %2 ».")
                        .arg(typed, binding_->fieldDef().displayLabel()),
                    this);
}

// ---------------------------------------------------------------- FieldCheckBox

FieldCheckBox::FieldCheckBox(data::Table *table, const QString &field, const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { binding_->write(checked); });
    refresh();
}

void FieldCheckBox::refresh()
{
    const QSignalBlocker block(this);
    setChecked(binding_->value().toBool());
}

bool FieldCheckBox::hitButton(const QPoint &pos) const
{
    return !binding_->isReadOnly() && QCheckBox::hitButton(pos);
}

void FieldCheckBox::keyPressEvent(QKeyEvent *event)
{
    if (binding_->isReadOnly() && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

// ---------------------------------------------------------------- FieldMemo

FieldMemo::FieldMemo(data::Table *table, const QString &field, QWidget *parent)
    : FilteredTextEdit(parent)
    , binding_(new FieldBinding(table, field, this, [this] { refresh(); }))
{
    connect(this, &QPlainTextEdit::textChanged, this, &FieldMemo::changed);
    refresh();
}

void FieldMemo::setReadOnly(bool readOnly)
{
    QPlainTextEdit::setReadOnly(readOnly);
    binding_->setReadOnly(readOnly);
}

void FieldMemo::refresh()
{
    const QString text = binding_->value().toString();
    if (text == toPlainText())
        return;
    updating_ = true;
    setPlainText(text);
    updating_ = false;
}

void FieldMemo::changed()
{
    if (updating_)
        return;
    binding_->write(toPlainText());
}

// ---------------------------------------------------------------- FieldLabel

FieldLabel::FieldLabel(data::Table *table, const QString &field, QWidget *parent)
    : QLabel(parent)
    , binding_(new FieldBinding(table, field, this, [this] { setText(binding_->displayText()); }))
{
    setTextFormat(Qt::PlainText);
    setText(binding_->displayText());
}

} // namespace corvane::ui
