#pragma once

#include <functional>

class QWidget;

namespace corvane::ui {

// Help topics are numbered contexts. The "Aide" buttons and F1 of every window
// call showHelp(); the program installs the help window with setHelpHandler()
// at start-up. Without a handler the call does nothing.
void showHelp(int context, QWidget *parent = nullptr);
void setHelpHandler(std::function<void(int context, QWidget *parent)> handler);
// Convenience for a handler that needs no parent.
void setHelpHandler(std::function<void(int context)> handler);

// F1 anywhere in `window` (a dialog of the kit, the login) shows the help
// page `context`. The window keeps its context for the message boxes it
// opens, whose F1 shows the same page.
void setHelpKey(QWidget *window, int context);
// The property holding a window's help page.
inline constexpr const char *HelpContextProperty = "corvaneHelpContext";
// The help page of the window holding `widget`, 0 when it has none.
int helpContextOf(const QWidget *widget);

} // namespace corvane::ui
