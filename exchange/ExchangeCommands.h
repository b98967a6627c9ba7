#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::exchange {

// The towns window behind the main window's menu.
void registerCommands(ui::Commands &commands);

} // namespace corvane::exchange
