#include "Core/Shortcuts/PaletteShortcutRegistrar.h"

#include "Core/Settings/Defaults.h"

#include "Base/Log/Log.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"

namespace Core {

const QString PaletteShortcutRegistrar::owner = QStringLiteral("commandPaletteShortcut");

PaletteShortcutRegistrar::PaletteShortcutRegistrar(ShortcutRegistry& registry, SystemShortcuts& systemShortcuts,
                                                   Setting setting)
    : m_registry(registry)
    , m_systemShortcuts(systemShortcuts)
    , m_setting(std::move(setting))
{
}

std::optional<uint32_t> PaletteShortcutRegistrar::registerShortcut(const std::function<void()>& handler)
{
    if (m_hotKeyID)
        m_registry.unregister(*m_hotKeyID);
    m_hotKeyID.reset();
    if (m_setting.isUnset())
        m_hotKeyID = settleFirstCandidate(handler);
    if (!m_hotKeyID)
        m_hotKeyID = registerStored(handler);
    return m_hotKeyID;
}

std::optional<uint32_t> PaletteShortcutRegistrar::settleFirstCandidate(const std::function<void()>& handler)
{
    for (const GlobalShortcut& candidate : GlobalShortcut::commandPaletteCandidates()) {
        if (m_systemShortcuts.contains(candidate))
            continue;
        if (const auto id = m_registry.registerShortcut(candidate, owner, handler)) {
            m_setting.store(candidate);
            Base::Log::shortcut().notice("Palette shortcut settled: {}", Base::pub(candidate.displayString()));
            return id;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> PaletteShortcutRegistrar::registerStored(const std::function<void()>& handler)
{
    const std::optional<GlobalShortcut> shortcut = m_setting.read();
    if (!shortcut)
        return std::nullopt; // the person chose no shortcut
    const auto id = m_registry.registerShortcut(*shortcut, owner, handler);
    if (id)
        Base::Log::shortcut().notice("Palette shortcut registered: {}", Base::pub(shortcut->displayString()));
    else
        Base::Log::shortcut().error("{} is taken; the palette has no shortcut", Base::pub(shortcut->displayString()));
    return id;
}

PaletteShortcutRegistrar::Setting PaletteShortcutRegistrar::Setting::in(Defaults& defaults)
{
    return {[&defaults] { return defaults.commandPaletteShortcutIsUnset(); },
            [&defaults] { return defaults.commandPaletteShortcut(); },
            [&defaults](const GlobalShortcut& shortcut) { defaults.setCommandPaletteShortcut(shortcut); }};
}

} // namespace Core
