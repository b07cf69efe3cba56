#pragma once

#include "Features/WhatsNew/ReleaseNotesFile.h"

#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SettingsRules;
}

namespace Features::WhatsNew {

class WhatsNewModel;

// When What's New shows and what it records. The launch shows the notes of
// builds not yet seen that concern a section that is on, then records the
// running build; the palette's request shows the running build's notes, or
// the newest, and records nothing. GUI thread only.
class WhatsNewGreeting {
public:
    struct Sources {
        std::optional<qint64> currentBuild;
        std::function<std::optional<ReleaseNotesFile>()> notes;
        std::function<QSet<QString>()> enabledTags;
    };

    WhatsNewGreeting(Core::SettingsRules& rules, Sources sources);

    // `show` is called with the model to put on screen, before the build is
    // recorded; not at all when nothing is to be shown.
    void atLaunch(bool freshInstall, const std::function<void(std::unique_ptr<WhatsNewModel>)>& show);
    // Nothing when there are no readable notes.
    std::unique_ptr<WhatsNewModel> current() const;

private:
    void record(qint64 build);

    Core::SettingsRules& m_rules;
    Sources m_sources;
};

} // namespace Features::WhatsNew
