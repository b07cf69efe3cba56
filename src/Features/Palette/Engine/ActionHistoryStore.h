#pragma once

#include "Features/Palette/Engine/ActionHistory.h"

namespace Core {
class Defaults;
}

namespace Features::Palette {

// The history in the settings, under "palette.actionHistory": a dictionary of
// row id to seconds since 1970. A stored value of another shape loads as no
// history, and the next save replaces it.
class ActionHistoryStore {
public:
    explicit ActionHistoryStore(Core::Defaults& defaults);

    ActionHistory load() const;
    void save(const ActionHistory& history);

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Palette
