#include "Core/Shortcuts/SystemShortcuts.h"

#include "Platform/Input/ModifierFlags.h"
#include "Platform/Settings/PreferenceDomains.h"

#include <cmath>
#include <limits>

namespace Core {

namespace {

const QString domain = QStringLiteral("com.apple.symbolichotkeys");
const QString hotKeysKey = QStringLiteral("AppleSymbolicHotKeys");
constexpr auto cacheLifetime = std::chrono::seconds(5);
constexpr qint64 noKey = 65535;

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: return true;
    default: return false;
    }
}

// A stored number as a whole number within 64 bits, or nothing: the values
// come from another program's file and are checked before they are used.
std::optional<qint64> wholeNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return qint64(number);
    }
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 number = value.toULongLong();
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(number);
    }
    default: return isNumber(value) ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
    }
}

std::optional<SystemShortcuts::Combination> combination(const QVariant& entry)
{
    if (entry.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap fields = entry.toMap();
    const QVariant enabled = fields.value(QStringLiteral("enabled"));
    if (!isNumber(enabled) || enabled.toDouble() == 0)
        return std::nullopt;
    const QVariant value = fields.value(QStringLiteral("value"));
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant parameters = value.toMap().value(QStringLiteral("parameters"));
    if (parameters.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<qint64> numbers;
    for (const QVariant& parameter : parameters.toList()) {
        const auto number = wholeNumber(parameter);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    if (numbers.size() < 3 || numbers[1] < 0 || numbers[1] >= noKey || numbers[2] < 0)
        return std::nullopt;
    const uint32_t modifiers = SystemShortcuts::carbonModifiers(uint64_t(numbers[2]));
    if (modifiers == 0)
        return std::nullopt;
    return SystemShortcuts::Combination{uint32_t(numbers[1]), modifiers};
}

} // namespace

SystemShortcuts::Combination SystemShortcuts::Combination::of(const GlobalShortcut& shortcut)
{
    const uint32_t fourModifiers =
        GlobalShortcut::cmdKey | GlobalShortcut::shiftKey | GlobalShortcut::optionKey | GlobalShortcut::controlKey;
    return {shortcut.keyCode, shortcut.carbonModifiers & fourModifiers};
}

SystemShortcuts::SystemShortcuts(const Platform::PreferenceDomains& preferences, Clock clock)
    : m_preferences(preferences)
    , m_clock(std::move(clock))
{
}

QSet<SystemShortcuts::Combination> SystemShortcuts::enabled()
{
    const auto now = m_clock();
    if (m_cache && now - m_cache->at < cacheLifetime)
        return m_cache->combinations;
    const QVariant hotKeys = m_preferences.value(hotKeysKey, domain);
    const QVariantMap dictionary = hotKeys.typeId() == QMetaType::QVariantMap ? hotKeys.toMap() : QVariantMap();
    m_cache = Cache{now, combinations(dictionary)};
    return m_cache->combinations;
}

QSet<SystemShortcuts::Combination> SystemShortcuts::combinations(const QVariantMap& hotKeys)
{
    QSet<Combination> found;
    for (const QVariant& entry : hotKeys) {
        if (const auto parsed = combination(entry))
            found.insert(*parsed);
    }
    return found;
}

uint32_t SystemShortcuts::carbonModifiers(uint64_t cocoaFlags)
{
    return GlobalShortcut::carbonModifiersOf(cocoaFlags);
}

size_t qHash(const SystemShortcuts::Combination& combination, size_t seed) noexcept
{
    return qHashMulti(seed, combination.keyCode, combination.carbonModifiers);
}

} // namespace Core
