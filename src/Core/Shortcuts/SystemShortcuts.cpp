#include "Core/Shortcuts/SystemShortcuts.h"

#include "Core/Shortcuts/ShortcutKeyEvent.h"
#include "Platform/Desktop/MenuElement.h"
#include "Platform/Desktop/MenuKeyBinding.h"
#include "Platform/Input/HotKeys/DesktopKeyBindings.h"

#include <QKeySequence>

namespace Core {

namespace {

constexpr auto cacheLifetime = std::chrono::seconds(5);

} // namespace

SystemShortcuts::Combination SystemShortcuts::Combination::of(const GlobalShortcut& shortcut)
{
    const uint32_t fourModifiers =
        GlobalShortcut::cmdKey | GlobalShortcut::shiftKey | GlobalShortcut::optionKey | GlobalShortcut::controlKey;
    return {shortcut.keyCode, shortcut.carbonModifiers & fourModifiers};
}

SystemShortcuts::SystemShortcuts(Platform::DesktopKeyBindings& bindings, Clock clock)
    : m_bindings(bindings)
    , m_clock(std::move(clock))
{
}

QSet<SystemShortcuts::Combination> SystemShortcuts::enabled()
{
    const auto now = m_clock();
    if (m_cache && now - m_cache->at < cacheLifetime)
        return m_cache->combinations;
    m_cache = Cache{now, combinations(m_bindings.accelerators())};
    return m_cache->combinations;
}

std::optional<SystemShortcuts::Combination> SystemShortcuts::combination(const QString& accelerator)
{
    const std::optional<Platform::MenuKeyBinding> binding = Platform::MenuKeyBinding::parse(accelerator);
    if (!binding)
        return std::nullopt;
    using Modifier = Platform::MenuElement::Modifier;
    uint32_t modifiers = 0;
    if (binding->modifiers & Modifier::control)
        modifiers |= GlobalShortcut::controlKey;
    if (binding->modifiers & Modifier::option)
        modifiers |= GlobalShortcut::optionKey;
    if (binding->modifiers & Modifier::shift)
        modifiers |= GlobalShortcut::shiftKey;
    if (!(binding->modifiers & Modifier::noCommand))
        modifiers |= GlobalShortcut::cmdKey;
    if (modifiers == 0)
        return std::nullopt;
    const QKeySequence keys = QKeySequence::fromString(binding->character, QKeySequence::PortableText);
    if (keys.count() != 1)
        return std::nullopt;
    const std::optional<uint32_t> keyCode = ShortcutKeyEvent::keyCodeOf(keys[0].key());
    if (!keyCode)
        return std::nullopt;
    return Combination{*keyCode, modifiers};
}

QSet<SystemShortcuts::Combination> SystemShortcuts::combinations(const QStringList& accelerators)
{
    QSet<Combination> found;
    for (const QString& accelerator : accelerators) {
        if (const auto parsed = combination(accelerator))
            found.insert(*parsed);
    }
    return found;
}

size_t qHash(const SystemShortcuts::Combination& combination, size_t seed) noexcept
{
    return qHashMulti(seed, combination.keyCode, combination.carbonModifiers);
}

} // namespace Core
