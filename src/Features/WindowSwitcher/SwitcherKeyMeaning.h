#pragma once

#include <QString>

#include <optional>

namespace Features::WindowSwitcher {

// What a typed key means to an open switcher: q and w act only as the first
// key, a space never starts a filter, everything printable filters.
struct SwitcherKeyMeaning {
    enum class Kind { quitApp, closeWindow, ignore, text };

    Kind kind = Kind::ignore;
    QString text;

    static SwitcherKeyMeaning of(const std::optional<QString>& character, bool filterIsEmpty);

    bool operator==(const SwitcherKeyMeaning&) const = default;
};

} // namespace Features::WindowSwitcher
