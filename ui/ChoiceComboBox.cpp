/*
 * Makes a drop-down accept values only from its own list while still showing any stored value. A
 * single click on the text waits one double-click interval before dropping the list, so that a
 * double click can cancel it and emit doubleClicked() instead. Typed letters go through
 * typeAhead(), which folds case and accents and reports the choice through activated() as a user
 * pick would. The read-only flag is checked in each key, wheel and popup path rather than by
 * disabling the widget.
 */
#include "ui/ChoiceComboBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace corvane::ui {

ChoiceComboBox::ChoiceComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Editable so that any stored value can show, with a read-only text so
    // that only the listed values can be chosen.
    setEditable(true);
    // The event filter on the line edit sees clicks on the text, which the combo's own mouse
    // handlers never receive.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
    setCompleter(nullptr);
    popupTimer_.setSingleShot(true);
    popupTimer_.setInterval(QApplication::doubleClickInterval());
    connect(&popupTimer_, &QTimer::timeout, this, &ChoiceComboBox::showPopup);
}

void ChoiceComboBox::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (readOnly)
        popupTimer_.stop();
}

void ChoiceComboBox::setShownText(const QString &text)
{
    // When the text is not among the items, i is -1, so the selection is cleared and setEditText
    // still shows the value.
    const int i = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i != currentIndex())
        setCurrentIndex(i);
    if (currentText() != text)
        setEditText(text);
}

void ChoiceComboBox::showPopup()
{
    // Stopping the timer here keeps a list opened by keyboard from opening again when a pending
    // click timer fires.
    popupTimer_.stop();
    if (readOnly_ || !isEnabled())
        return;
    QComboBox::showPopup();
}

bool ChoiceComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !readOnly_)
                popupTimer_.start();
            break;
        case QEvent::MouseButtonDblClick:
            popupTimer_.stop();
            emit doubleClicked();
            // Returning true keeps the line edit from selecting a word on the double click.
            return true;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ChoiceComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
        if (readOnly_) {
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Let the window have them (default button, Escape rule, focus).
        event->ignore();
        return;
    default:
        if (!readOnly_ &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !event->text().isEmpty() && event->text().at(0).isPrint())
            typeAhead(event->text());
        // Accepted even when ignored, so no keystroke reaches the read-only text or the parent.
        event->accept();
        return;
    }
}

namespace {

// Capitals and accents aside: "e" finds "Écriture".
QString folded(const QString &text)
{
    QString out;
    // Form D splits "É" into "E" plus a combining accent; the accent is a non-spacing mark and is
    // dropped, then case folding gives "e".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toCaseFolded();
    }
    return out;
}

} // namespace

void ChoiceComboBox::typeAhead(const QString &text)
{
    // A pause longer than the platform's keyboard interval starts a new search word.
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceTyped_.start();
    typed_ += folded(text);
    const int n = count();
    auto firstFrom = [&](int from, const QString &prefix) {
        for (int k = 0; k < n; ++k) {
            // The search wraps around; with no items the loop never runs, so the modulo never
            // divides by zero.
            const int i = (from + k) % n;
            if (folded(itemText(i)).startsWith(prefix))
                return i;
        }
        return -1;
    };
    int found = firstFrom(0, typed_);
    // The same letter again: the next item that begins with it.
    const bool repeated = typed_.size() > 1 && typed_.count(typed_.at(0)) == typed_.size();
    // Example: items Caisse, Chèques, Cotisations with Caisse current; "c" finds Caisse (no
    // change), then "cc" finds nothing, so the search is cut to "c" and starts after Caisse,
    // giving Chèques.
    if (repeated && (found < 0 || found == currentIndex())) {
        typed_ = typed_.left(1);
        found = firstFrom(currentIndex() + 1, typed_);
    }
    if (found < 0 || found == currentIndex())
        return;
    setCurrentIndex(found);
    // setCurrentIndex alone does not emit activated(), so the user's choice is signalled by hand.
    emit activated(found);
    emit textActivated(itemText(found));
}

void ChoiceComboBox::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel over a list while scrolling the window must not
    // change a record behind the user's back.
    if (readOnly_ || !hasFocus()) {
        // Ignored so that the scroll area behind it receives the wheel.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ChoiceComboBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    popupTimer_.stop();
    emit doubleClicked();
    event->accept();
}

} // namespace corvane::ui
