#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QSet>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace Platform {
class DesktopKeyBindings;
}

namespace Core {

// The desktop's own key bindings, as combinations of the stored numbering,
// read from the desktop and kept for 5 seconds, since the settings window
// asks once per shortcut row. GUI thread only.
class SystemShortcuts {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Combination {
        uint32_t keyCode = 0;
        uint32_t carbonModifiers = 0; // Command, Shift, Option and Control bits only

        // The shortcut's key code with its modifiers reduced to those four.
        static Combination of(const GlobalShortcut& shortcut);
        bool operator==(const Combination&) const = default;
    };

    explicit SystemShortcuts(Platform::DesktopKeyBindings& bindings, Clock clock = &std::chrono::steady_clock::now);

    QSet<Combination> enabled();
    bool contains(const GlobalShortcut& shortcut) { return enabled().contains(Combination::of(shortcut)); }

    // A binding as the desktop writes it ("<Super>Left", "Meta+Shift+S"):
    // Super (Meta) is Command, Alt is Option. Nothing for one without a
    // modifier, or with a key that has no stored key code (media keys).
    static std::optional<Combination> combination(const QString& accelerator);
    static QSet<Combination> combinations(const QStringList& accelerators);

private:
    struct Cache {
        std::chrono::steady_clock::time_point at;
        QSet<Combination> combinations;
    };

    Platform::DesktopKeyBindings& m_bindings;
    Clock m_clock;
    std::optional<Cache> m_cache;
};

size_t qHash(const SystemShortcuts::Combination& combination, size_t seed = 0) noexcept;

} // namespace Core
