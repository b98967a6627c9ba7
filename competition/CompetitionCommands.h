#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::competition {

// The teams, the clubs and the convocations of the main menu.
void registerCommands(ui::Commands &commands);

} // namespace corvane::competition
