#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::equipment {

// The windows of the "&Matériels" menu.
void registerCommands(ui::Commands &commands);

} // namespace corvane::equipment
