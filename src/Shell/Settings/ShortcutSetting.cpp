#include "Shell/Settings/ShortcutSetting.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Shell/Contributions.h"

namespace Shell {

ShortcutSetting::ShortcutSetting(Core::Defaults& defaults, const Contributions& contributions,
                                 const Core::ShortcutRegistry& registry, QString key, QString owner)
    : m_defaults(defaults)
    , m_contributions(contributions)
    , m_registry(registry)
    , m_key(std::move(key))
    , m_owner(std::move(owner))
    , m_value(stored(defaults, m_key))
    , m_isTaken(takenNow())
{
}

ShortcutSetting ShortcutSetting::mapEntry(Core::Defaults& defaults, const Contributions& contributions,
                                          const Core::ShortcutRegistry& registry, QString key, QString entry,
                                          QString owner)
{
    ShortcutSetting setting(defaults, contributions, registry, std::move(key), std::move(owner));
    setting.m_entry = std::move(entry);
    setting.reload();
    return setting;
}

std::optional<Core::GlobalShortcut> ShortcutSetting::stored(const Core::Defaults& defaults, const QString& key,
                                                            const std::optional<QString>& entry)
{
    if (entry) {
        const QMap<QString, Core::GlobalShortcut> map = defaults.shortcutMap(key);
        const auto found = map.constFind(*entry);
        return found == map.cend() ? std::nullopt : std::optional(*found);
    }
    if (key == Core::SettingsKeys::paletteShortcut)
        return defaults.commandPaletteShortcut();
    return defaults.shortcut(key);
}

void ShortcutSetting::store(Core::Defaults& defaults, const QString& key, const std::optional<QString>& entry,
                            const std::optional<Core::GlobalShortcut>& shortcut)
{
    if (entry) {
        QMap<QString, Core::GlobalShortcut> map = defaults.shortcutMap(key);
        if (shortcut)
            map.insert(*entry, *shortcut);
        else
            map.remove(*entry);
        defaults.setShortcutMap(map, key);
    } else if (key == Core::SettingsKeys::paletteShortcut) {
        defaults.setCommandPaletteShortcut(shortcut);
    } else {
        defaults.setShortcut(shortcut, key);
    }
}

void ShortcutSetting::reload()
{
    m_value = stored(m_defaults, m_key, m_entry);
    m_isTaken = takenNow();
}

void ShortcutSetting::set(const std::optional<Core::GlobalShortcut>& shortcut)
{
    m_value = shortcut;
    store(m_defaults, m_key, m_entry, shortcut);
    const QString family = m_owner.section(u'.', 0, 0);
    for (const Contributions::ShortcutOwner& owner : m_contributions.shortcutOwners()) {
        if ((owner.owner == m_owner || owner.owner == family) && owner.registerShortcuts) {
            owner.registerShortcuts();
            break;
        }
    }
    m_isTaken = takenNow();
}

// Set but not live: held by another program or another owner, or refused.
bool ShortcutSetting::takenNow() const
{
    if (!m_value)
        return false;
    const auto record = m_registry.record(m_owner);
    return !record || record->status.kind != Core::ShortcutRegistry::Status::Kind::active;
}

} // namespace Shell
