#include "Features/RadialMenu/RadialMenuSettings.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/UserDefaults.h"

namespace Features::RadialMenu {

QList<Core::SettingDeclaration> RadialMenuSettings::declarations()
{
    return {Declared::wedgeCount.declaration(), {wedgesKey}, {shortcutKey}};
}

RadialMenuSettings::RadialMenuSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

std::optional<QByteArray> RadialMenuSettings::storedWedges() const
{
    const std::optional<Platform::SettingsValue> stored = m_defaults.store().object(wedgesKey);
    if (!stored)
        return std::nullopt;
    // Another kind of value is kept as bytes that do not decode.
    return stored->toData().value_or(QByteArray());
}

int RadialMenuSettings::wedgeCount() const
{
    return m_defaults.rules().read(Declared::wedgeCount);
}

std::optional<Core::GlobalShortcut> RadialMenuSettings::shortcut() const
{
    return m_defaults.shortcut(shortcutKey);
}

RadialMenuStore::Persistence RadialMenuSettings::persistence() const
{
    Core::Defaults& defaults = m_defaults;
    return {
        .saveSlots =
            [&defaults](const std::optional<QByteArray>& data) {
                if (data)
                    defaults.store().setObject(wedgesKey, *data);
                else
                    defaults.store().removeObject(wedgesKey);
            },
        .saveCount = [&defaults](int count) { defaults.rules().write(Declared::wedgeCount, count); },
        .saveShortcut = [&defaults](const std::optional<Core::GlobalShortcut>& shortcut) {
            defaults.setShortcut(shortcut, shortcutKey);
        },
        .keepUnreadable =
            [&defaults](const QByteArray&) {
                // The value as it was stored, whatever its kind.
                if (const auto stored = defaults.store().object(wedgesKey);
                    stored && !defaults.store().object(unreadableWedgesKey))
                    defaults.store().setObject(unreadableWedgesKey, *stored);
            },
    };
}

} // namespace Features::RadialMenu
