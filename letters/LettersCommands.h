#pragma once

namespace corvane::ui {
class Commands;
}

namespace corvane::letters {

// The windows of the "&Courriers" menu.
void registerCommands(ui::Commands &commands);

} // namespace corvane::letters
