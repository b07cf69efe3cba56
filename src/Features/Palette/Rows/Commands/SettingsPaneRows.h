#pragma once

#include "Shell/Palette/Action.h"
#include "Shell/Contributions.h"

#include <QList>

#include <functional>

namespace Features::Palette {

// A search-only row per pane the settings window has, which opens the
// window on it, in the panes' fixed declaration order. Ids keep the pane's
// stored name ("settings.Keep Awake"), which favourites and shortcuts hold.
class SettingsPaneRows {
public:
    using Open = std::function<void(const QString& pane)>;

    static QList<Shell::Action> build(QList<Shell::Contributions::SettingsPane> panes, const Open& open);
};

} // namespace Features::Palette
