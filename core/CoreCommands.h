#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::core {

// The settings, the users and the backup windows behind the main window's menu.
void registerCommands(ui::Commands &commands);

} // namespace corvane::core
