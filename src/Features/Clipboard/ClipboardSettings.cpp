#include "Features/Clipboard/ClipboardSettings.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Clipboard/SecretFilter.h"
#include "Platform/Settings/UserDefaults.h"


namespace Features::Clipboard {

namespace {

QStringList sortedTexts(const QSet<QString>& texts)
{
    QStringList sorted(texts.cbegin(), texts.cend());
    sorted.sort();
    return sorted;
}

// One of the periods the history offers, else the fallback.
Core::SettingRule<int> retentionPeriod()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const int& fallback) {
                const std::optional<qint64> days = rules.wholeNumber(key);
                return days && (*days == 1 || *days == 7 || *days == 30) ? int(*days) : fallback;
            },
            [](Core::SettingsRules& rules, const QString& key, const int& days) {
                rules.store().setObject(key, Platform::SettingsValue(days));
            }};
}

} // namespace

const Core::Setting<QStringList> ClipboardSettings::Declared::ignoredDesktopIDs{
    QStringLiteral("clipboard.ignoredBundleIDs"), sortedTexts(SecretFilter::defaultIgnoredDesktopIDs()),
    Core::Rules::texts()};
const Core::Setting<int> ClipboardSettings::Declared::retentionDays{QStringLiteral("clipboard.retentionDays"), 0,
                                                                    retentionPeriod()};

QList<Core::SettingDeclaration> ClipboardSettings::declarations()
{
    return {
        Declared::historyEnabled.declaration(),
        Declared::pasteOnSelect.declaration(),
        Declared::ignoreConcealed.declaration(),
        Declared::ignoreSecretLooking.declaration(),
        Declared::ignoreDuringSecureInput.declaration(),
        Declared::ignoredDesktopIDs.declaration(),
        Declared::retentionDays.declaration(),
        Declared::maxEntries.declaration(),
        Declared::pollInterval.declaration(),
        Declared::cleansTrackingParameters.declaration(),
        Declared::autoClearInterval.declaration(),
        Declared::clearsOnSleep.declaration(),
        {Declared::panelShortcut},
        {Declared::plainTextPasteShortcut},
    };
}

ClipboardSettings::ClipboardSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

template <typename T> T ClipboardSettings::read(const Core::Setting<T>& setting) const
{
    return m_defaults.rules().read(setting);
}

bool ClipboardSettings::historyEnabled() const { return read(Declared::historyEnabled); }
bool ClipboardSettings::pasteOnSelect() const { return read(Declared::pasteOnSelect); }
int ClipboardSettings::maxEntries() const { return read(Declared::maxEntries); }
double ClipboardSettings::pollInterval() const { return read(Declared::pollInterval); }
bool ClipboardSettings::cleansTrackingParameters() const { return read(Declared::cleansTrackingParameters); }
double ClipboardSettings::autoClearInterval() const { return read(Declared::autoClearInterval); }
bool ClipboardSettings::clearsOnSleep() const { return read(Declared::clearsOnSleep); }
int ClipboardSettings::retentionDays() const { return read(Declared::retentionDays); }
bool ClipboardSettings::ignoreConcealed() const { return read(Declared::ignoreConcealed); }
bool ClipboardSettings::ignoreSecretLooking() const { return read(Declared::ignoreSecretLooking); }
bool ClipboardSettings::ignoreDuringSecureInput() const { return read(Declared::ignoreDuringSecureInput); }

QSet<QString> ClipboardSettings::ignoredDesktopIDs() const
{
    const QStringList apps = read(Declared::ignoredDesktopIDs);
    return QSet<QString>(apps.cbegin(), apps.cend());
}

void ClipboardSettings::setIgnoredDesktopIDs(const QSet<QString>& apps)
{
    m_defaults.rules().write(Declared::ignoredDesktopIDs, sortedTexts(apps));
}

std::optional<Core::GlobalShortcut> ClipboardSettings::panelShortcut() const
{
    return m_defaults.shortcut(Declared::panelShortcut);
}

std::optional<Core::GlobalShortcut> ClipboardSettings::plainTextPasteShortcut() const
{
    return m_defaults.shortcut(Declared::plainTextPasteShortcut);
}

} // namespace Features::Clipboard
