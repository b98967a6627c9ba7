/*
 * Every message goes through Messages::show, which turns the text's "\r" breaks into line breaks,
 * falls back to an OK button when none is asked for, and hands the Message either to the installed
 * handler or to showBox. The handler is one function-local static shared by all callers;
 * ScriptedMessages sets it on construction and clears it on destruction, so while one is alive no
 * real box opens. showBox uses ButtonTexts both ways: to add the asked buttons with French labels
 * and to map the clicked standard button back to a Button.
 */
#include "ui/Messages.h"

#include "ui/Help.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace corvane::ui {

namespace {

// Starts empty, and an empty function means real message boxes.
Messages::Handler &handler()
{
    static Messages::Handler h;
    return h;
}

struct ButtonText {
    Button button;
    QMessageBox::StandardButton standard;
    const char *text;
};

// Buttons are added in this order, and the first entry whose standard button matches the click
// gives the answer.
constexpr ButtonText ButtonTexts[] = {
    {Button::Ok, QMessageBox::Ok, "OK"},
    {Button::Yes, QMessageBox::Yes, "&Oui"},
    {Button::No, QMessageBox::No, "&Non"},
    {Button::Cancel, QMessageBox::Cancel, "Annuler"},
    {Button::Abort, QMessageBox::Abort, "Abandonner"},
    {Button::Retry, QMessageBox::Retry, "&Réessayer"},
    {Button::Ignore, QMessageBox::Ignore, "&Ignorer"},
    {Button::OpenFolder, QMessageBox::Open, "Ouvrir le &dossier"},
};

Button showBox(const Message &m, QWidget *parent)
{
    // Owned by the window, not by the widget it comes from: a box opened by
    // the yellow amount field would take the field's colours with it.
    QMessageBox box(parent ? parent->window() : QApplication::activeWindow());
    // F1 in the box shows the page of the window it comes from.
    if (const int context = helpContextOf(parent ? parent : QApplication::activeWindow()))
        setHelpKey(&box, context);
    switch (m.kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setWindowTitle(m.title.isEmpty() ? QStringLiteral("Corvane") : m.title);
    box.setText(m.text);
    for (const ButtonText &b : ButtonTexts) {
        if (!m.buttons.testFlag(b.button))
            continue;
        // The label replaces the text the platform would give the standard button.
        QPushButton *pb = box.addButton(b.standard);
        pb->setText(QString::fromUtf8(b.text));
        if (b.button == m.defaultButton)
            box.setDefaultButton(pb);
    }
    box.exec();
    // A box closed without a click matches no entry and falls to the answers below.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonText &b : ButtonTexts) {
        if (b.standard == clicked)
            return b.button;
    }
    // Closed with Escape or the title bar: the safest answer.
    if (m.buttons.testFlag(Button::Cancel))
        return Button::Cancel;
    // Example: a confirm with Oui and Non closed from the title bar answers Non, whatever its
    // default.
    if (m.buttons.testFlag(Button::No))
        return Button::No;
    // With neither Cancel nor No, such as a lone "Oui", the default button is returned, else Ok.
    return m.defaultButton != Button::None ? m.defaultButton : Button::Ok;
}

} // namespace

QString withLineBreaks(const QString &text)
{
    QString s = text;
    // "\r\n" goes first: replacing the lone "\r" first would turn "a\r\nb" into "a\n\nb", two
    // breaks.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

Button Messages::show(MessageKind kind, const QString &text, Buttons buttons, Button defaultButton,
                      QWidget *parent, const QString &title)
{
    // An empty set becomes a single OK; the default is kept as passed.
    if (!buttons)
        buttons = Button::Ok;
    const Message m{kind, withLineBreaks(text), buttons, defaultButton, title};
    // An empty std::function tests false, so the box is shown.
    if (handler())
        return handler()(m);
    return showBox(m, parent);
}

void Messages::information(const QString &text, QWidget *parent)
{
    show(MessageKind::Information, text, Button::Ok, Button::Ok, parent);
}

void Messages::warning(const QString &text, QWidget *parent)
{
    show(MessageKind::Warning, text, Button::Ok, Button::Ok, parent);
}

void Messages::error(const QString &text, QWidget *parent)
{
    show(MessageKind::Error, text, Button::Ok, Button::Ok, parent);
}

void Messages::informationYes(const QString &text, QWidget *parent)
{
    show(MessageKind::Information, text, Button::Yes, Button::Yes, parent);
}

void Messages::warningYes(const QString &text, QWidget *parent)
{
    show(MessageKind::Warning, text, Button::Yes, Button::Yes, parent);
}

void Messages::errorYes(const QString &text, QWidget *parent)
{
    show(MessageKind::Error, text, Button::Yes, Button::Yes, parent);
}

bool Messages::confirm(const QString &text, QWidget *parent, Button defaultButton)
{
    // Only an explicit Oui is true; a box closed without a click answers Non.
    return show(MessageKind::Confirmation, text, Button::Yes | Button::No, defaultButton, parent) ==
           Button::Yes;
}

void Messages::setHandler(Handler h)
{
    handler() = std::move(h);
}

ScriptedMessages::ScriptedMessages()
{
    // The lambda holds this, which is why the destructor clears the handler.
    Messages::setHandler([this](const Message &m) {
        shown_.push_back(m);
        // Answers are used first in, first out, one per message.
        if (!answers_.empty()) {
            const Button b = answers_.front();
            answers_.erase(answers_.begin());
            return b;
        }
        if (m.defaultButton != Button::None)
            return m.defaultButton;
        // Otherwise the first of Ok, Yes, No, Cancel in the set; a set holding only others, such
        // as Abort, gets Ok.
        for (Button b : {Button::Ok, Button::Yes, Button::No, Button::Cancel}) {
            if (m.buttons.testFlag(b))
                return b;
        }
        return Button::Ok;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    // Any message shown after this opens a real box again.
    Messages::setHandler({});
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Message &m : shown_)
        out << m.text;
    return out;
}

} // namespace corvane::ui
