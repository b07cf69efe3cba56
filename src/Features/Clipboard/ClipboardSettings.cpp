#include "Features/Clipboard/ClipboardSettings.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Settings/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace Features::Clipboard {

namespace Keys = Core::SettingsKeys;

ClipboardSettings::ClipboardSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

int ClipboardSettings::maxEntries() const
{
    const auto stored = m_defaults.store().object(Keys::clipboardMaxEntries);
    const std::optional<qint64> limit = stored ? stored->toInteger() : std::nullopt;
    if (!limit || *limit < 1)
        return 200;
    return int(std::min<qint64>(*limit, 2000));
}

double ClipboardSettings::pollInterval() const
{
    const auto stored = m_defaults.store().object(Keys::clipboardPollInterval);
    const std::optional<double> seconds = stored ? stored->toReal() : std::nullopt;
    if (!seconds || std::isnan(*seconds) || *seconds <= 0)
        return 0.5;
    return std::clamp(*seconds, 0.2, 5.0);
}

bool ClipboardSettings::cleansTrackingParameters() const
{
    return m_defaults.store().boolean(Keys::clipboardCleansTrackingParameters);
}

double ClipboardSettings::autoClearInterval() const
{
    const auto stored = m_defaults.store().object(Keys::clipboardAutoClearInterval);
    const std::optional<double> seconds = stored ? stored->toReal() : std::nullopt;
    return seconds && !std::isnan(*seconds) && *seconds > 0 ? *seconds : 0;
}

bool ClipboardSettings::clearsOnSleep() const
{
    return m_defaults.store().boolean(Keys::clipboardClearsOnSleep);
}

int ClipboardSettings::retentionDays() const
{
    return m_defaults.clipboardRetentionDays();
}

bool ClipboardSettings::ignoreConcealed() const
{
    return m_defaults.clipboardIgnoreConcealed();
}

bool ClipboardSettings::ignoreSecretLooking() const
{
    return m_defaults.clipboardIgnoreSecretLooking();
}

bool ClipboardSettings::ignoreDuringSecureInput() const
{
    return m_defaults.clipboardIgnoreDuringSecureInput();
}

QSet<QString> ClipboardSettings::ignoredBundleIDs() const
{
    return m_defaults.clipboardIgnoredBundleIDs();
}

std::optional<Core::GlobalShortcut> ClipboardSettings::plainTextPasteShortcut() const
{
    return m_defaults.shortcut(Keys::clipboardPlainTextPasteShortcut);
}

} // namespace Features::Clipboard
