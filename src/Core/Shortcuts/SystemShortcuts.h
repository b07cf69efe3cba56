#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace Platform {
class PreferenceDomains;
}

namespace Core {

// The system's own enabled keyboard shortcuts, read from its preference
// domain and kept for 5 seconds, since the settings window asks once per
// shortcut row. GUI thread only.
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

    explicit SystemShortcuts(const Platform::PreferenceDomains& preferences, Clock clock = &std::chrono::steady_clock::now);

    QSet<Combination> enabled();
    bool contains(const GlobalShortcut& shortcut) { return enabled().contains(Combination::of(shortcut)); }

    // The combinations of one dictionary of the system's stored hot keys;
    // malformed entries are skipped one by one.
    static QSet<Combination> combinations(const QVariantMap& hotKeys);
    static uint32_t carbonModifiers(uint64_t cocoaFlags);

private:
    struct Cache {
        std::chrono::steady_clock::time_point at;
        QSet<Combination> combinations;
    };

    const Platform::PreferenceDomains& m_preferences;
    Clock m_clock;
    std::optional<Cache> m_cache;
};

size_t qHash(const SystemShortcuts::Combination& combination, size_t seed = 0) noexcept;

} // namespace Core
