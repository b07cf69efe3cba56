#include "Features/RecentFiles/RecentFilesSettings.h"

#include <algorithm>

namespace Features::RecentFiles {

namespace {

// A stored whole number above 0 held within [lowest, highest]; 0, negative
// or not a whole number reads the fallback.
Core::SettingRule<int> aboveZeroHeldWithin(int lowest, int highest)
{
    return {[lowest, highest](const Core::SettingsRules& rules, const QString& key, const int& fallback) {
                const std::optional<qint64> stored = rules.wholeNumber(key);
                return stored && *stored > 0 ? int(std::clamp<qint64>(*stored, lowest, highest)) : fallback;
            },
            [](Core::SettingsRules& rules, const QString& key, const int& value) {
                rules.store().setObject(key, Platform::SettingsValue(value));
            }};
}

} // namespace

const Core::Setting<int> RecentFilesSettings::count{QStringLiteral("recentFiles.count"), 8, aboveZeroHeldWithin(3, 30)};

QList<Core::SettingDeclaration> RecentFilesSettings::declarations()
{
    return {count.declaration(), extraDownloadsFolder.declaration()};
}

} // namespace Features::RecentFiles
