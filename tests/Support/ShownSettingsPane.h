#pragma once

#include "Shell/Settings/SettingsPane.h"

#include <QWidget>

#include <memory>

namespace Shell {
class Contributions;
}

namespace Tests {

// A pane as the settings window shows it: its own view, then the sections
// other features add, by position; unscrolled, so a test sees it whole.
std::unique_ptr<QWidget> shownSettingsPane(const Shell::Contributions& contributions, Shell::SettingsPane pane);

} // namespace Tests
