#pragma once

#include "Shell/Palette/Action.h"
#include "Shell/Contributions.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shell {
class SettingsPanes;
}

namespace Features::Palette {

// A search-only row per pane the settings window has, which opens the
// window on it, in the panes' fixed declaration order. Ids keep the pane's
// stored name ("settings.Keep Awake"), which favourites and shortcuts hold.
// The rows are ranked as the settings window's search ranks the panes
// (`Shell::SettingsPanes`), the words that ask for settings set aside.
class SettingsPaneRows {
public:
    using Open = std::function<void(const QString& pane)>;

    // Without `ranking` the rows are ranked by their texts, as any row.
    static QList<Shell::Action> build(QList<Shell::Contributions::SettingsPane> panes, const Open& open,
                                      std::shared_ptr<const Shell::SettingsPanes> ranking = {});

    // The words a person types to ask for settings rather than for a pane.
    static const QStringList& askingWords();
    // The pane's score for typed words on the palette's scale: the window's
    // ranking of the other words, each asking word counting as a word found
    // in the title, equal panes in sidebar order; nothing where the window's
    // search would not find it.
    static std::optional<int> score(const Shell::SettingsPanes& ranking, Shell::SettingsPane pane,
                                    const QStringList& words);
};

} // namespace Features::Palette
