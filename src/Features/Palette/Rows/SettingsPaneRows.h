#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace Features::Palette {

// A search-only row per pane of the settings window that opens the window
// on it; panes this build's window lacks get none. Ids keep the pane's
// stored name ("settings.Keep Awake"), which favourites and shortcuts hold.
class SettingsPaneRows {
public:
    using Open = std::function<void(const QString& pane)>;

    // In the fixed pane order; `panes` are the ids the window has.
    static QList<Shell::Action> build(const QStringList& panes, const Open& open);
};

} // namespace Features::Palette
