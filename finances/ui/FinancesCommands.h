#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::finances {

// Puts the finance windows behind the main window's commands.
void registerCommands(ui::Commands &commands);

} // namespace corvane::finances
