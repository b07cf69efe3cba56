#include "Features/WhatsNew/WhatsNewGreeting.h"

#include "Base/Log/Log.h"
#include "Features/WhatsNew/WhatsNewGate.h"
#include "Features/WhatsNew/WhatsNewModel.h"
#include "Features/WhatsNew/WhatsNewSettings.h"

#include <algorithm>
#include <limits>

namespace Features::WhatsNew {

WhatsNewGreeting::WhatsNewGreeting(Core::SettingsRules& rules, Sources sources)
    : m_rules(rules)
    , m_sources(std::move(sources))
{
}

void WhatsNewGreeting::record(qint64 build)
{
    const std::optional<qint64> seen = WhatsNewSettings::lastSeenBuild(m_rules);
    WhatsNewSettings::setLastSeenBuild(m_rules, std::max(build, seen.value_or(build)));
}

void WhatsNewGreeting::atLaunch(bool freshInstall, const std::function<void(std::unique_ptr<WhatsNewModel>)>& show)
{
    if (!m_sources.currentBuild)
        return;
    const qint64 current = *m_sources.currentBuild;
    const std::optional<qint64> seen = WhatsNewSettings::lastSeenBuild(m_rules);
    if (freshInstall || (seen && *seen >= current)) {
        record(current);
        return;
    }
    if (const std::optional<ReleaseNotesFile> file = m_sources.notes()) {
        auto model = std::make_unique<WhatsNewModel>(WhatsNewGate::releases(*file, current, seen),
                                                     m_sources.enabledTags());
        if (!model->visibleEntries().isEmpty()) {
            Base::Log::app().notice("Showing What's New for build {}, last seen {}", current, seen.value_or(-1));
            show(std::move(model));
        }
    }
    record(current);
}

std::unique_ptr<WhatsNewModel> WhatsNewGreeting::current() const
{
    const std::optional<ReleaseNotesFile> file = m_sources.notes();
    if (!file)
        return nullptr;
    const qint64 build = m_sources.currentBuild.value_or(std::numeric_limits<qint64>::max());
    QList<ReleaseNotes> releases = WhatsNewGate::releases(*file, build, std::nullopt);
    if (releases.isEmpty() && !file->releases.isEmpty()) {
        QList<ReleaseNotes> newest = file->releases;
        std::stable_sort(newest.begin(), newest.end(),
                         [](const ReleaseNotes& left, const ReleaseNotes& right) { return left.build > right.build; });
        releases = {newest.first()};
    }
    return std::make_unique<WhatsNewModel>(std::move(releases), m_sources.enabledTags());
}

} // namespace Features::WhatsNew
