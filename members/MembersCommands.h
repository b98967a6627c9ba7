#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::members {

// The members' windows behind the main window's menu: the player list and
// the reference lists; also makes the list editor the one choice lists open.
void registerCommands(ui::Commands &commands);

} // namespace corvane::members
