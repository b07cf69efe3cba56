#pragma once

#include "UI/Settings/ShortcutRecorderMaker.h"

namespace UI {

// The one way every settings pane makes a shortcut recorder, which the
// shortcuts feature provides at its install. Panes ask for the maker when
// they are made; in a build without that feature there is none, and they
// show their shortcuts without a recorder.
class ShortcutRecorders {
public:
    void provide(ShortcutRecorderMaker maker) { m_maker = std::move(maker); }
    // Empty while no feature provides one.
    const ShortcutRecorderMaker& maker() const { return m_maker; }

private:
    ShortcutRecorderMaker m_maker;
};

} // namespace UI
