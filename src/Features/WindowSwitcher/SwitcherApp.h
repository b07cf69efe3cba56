#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace Platform {
struct RunningApplication;
}

namespace Features::WindowSwitcher {

// A running regular application as the switcher lists it.
struct SwitcherApp {
    qint32 pid = 0;
    std::optional<QString> desktopID; // its desktop-file id
    QString name;
    bool isHidden = false;
    QString icon{};    // its desktop entry's Icon=, a theme's name or a path
    QImage windowIcon{}; // the icon its window gives itself

    // The desktop has no hidden apps: every one shows its windows.
    static SwitcherApp of(const Platform::RunningApplication& application);

    bool operator==(const SwitcherApp&) const = default;
};

} // namespace Features::WindowSwitcher
