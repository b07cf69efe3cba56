#pragma once

#include <QString>

#include <optional>

namespace Features::WindowSwitcher {

// A running regular application as the switcher lists it.
struct SwitcherApp {
    qint32 pid = 0;
    std::optional<QString> bundleID; // its desktop-file id
    QString name;
    bool isHidden = false;

    bool operator==(const SwitcherApp&) const = default;
};

} // namespace Features::WindowSwitcher
