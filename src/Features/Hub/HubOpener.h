#pragma once

#include "Features/Hub/HubTileLists.h"

#include <QString>

#include <functional>
#include <optional>

namespace Features::Hub {

// Opens what a tile stands for, from the lists of the opening that showed
// it. A blocked place runs its fix instead; a blocked action does nothing.
// GUI thread only.
class HubOpener {
public:
    struct Hooks {
        std::function<void()> hide;
        // Runs a palette action, handing focus back to the given application.
        std::function<void(const QString& actionID, const QString& title)> perform;
        // Brings back the application that was in front; false when none is known.
        std::function<bool()> reactivatePrevious;
        std::function<void(int delayMs, std::function<void()> work)> later;
        std::function<void(const QString& line)> log;
    };

    explicit HubOpener(Hooks hooks);

    void setLists(HubTileLists lists) { m_lists = std::move(lists); }
    const HubTileLists& lists() const { return m_lists; }

    void open(const HubTile& tile) const;
    void fix(const HubTile& tile) const;

private:
    HubTileLists m_lists;
    Hooks m_hooks;
};

} // namespace Features::Hub
