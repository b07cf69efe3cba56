#include "Core/Settings/SettingsRules.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Core {

using Platform::SettingsValue;

// Decoded records by slot, each with the bytes it was decoded from.
struct SettingsRules::DecodedRecords {
    struct Entry {
        QByteArray bytes;
        const std::type_info* type;
        std::shared_ptr<const void> value;
    };
    std::mutex mutex;
    QHash<QString, Entry> bySlot;
};

SettingsRules::SettingsRules(Platform::UserDefaults& store)
    : m_store(store)
    , m_decoded(std::make_unique<DecodedRecords>())
{
}

SettingsRules::~SettingsRules() = default;

std::optional<SettingsValue> SettingsRules::object(const QString& key) const
{
    return m_store.object(key);
}

bool SettingsRules::switchValue(const QString& key, bool fallback) const
{
    const auto stored = object(key);
    return stored ? stored->toBoolean().value_or(fallback) : fallback;
}

std::optional<qint64> SettingsRules::wholeNumber(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toInteger() : std::nullopt;
}

int SettingsRules::clamped(const QString& key, int fallback, int lowest, int highest) const
{
    const auto stored = wholeNumber(key);
    return stored ? int(std::clamp<qint64>(*stored, lowest, highest)) : fallback;
}

int SettingsRules::withinOrDefault(const QString& key, int fallback, int lowest, int highest) const
{
    const auto stored = wholeNumber(key);
    return stored && *stored >= lowest && *stored <= highest ? int(*stored) : fallback;
}

double SettingsRules::clampedReal(const QString& key, double fallback, double lowest, double highest) const
{
    const auto stored = object(key);
    const auto real = stored ? stored->toReal() : std::nullopt;
    if (!real || std::isnan(*real))
        return fallback;
    return std::clamp(*real, lowest, highest);
}

QStringList SettingsRules::texts(const QString& key) const
{
    const auto stored = object(key);
    return stored ? stored->toStringList().value_or(QStringList()) : QStringList();
}

void SettingsRules::setTexts(const QString& key, const QStringList& texts)
{
    m_store.setObject(key, SettingsValue(texts));
}

void SettingsRules::setData(const QString& key, const QByteArray& data)
{
    m_store.setObject(key, SettingsValue(data));
}

bool SettingsRules::copyKeptRecord(const QString& slot, const QByteArray& bytes, const std::type_info& type, void* out,
                                   void (*copyOut)(const void* kept, void* out)) const
{
    std::lock_guard lock(m_decoded->mutex);
    const auto kept = m_decoded->bySlot.constFind(slot);
    if (kept == m_decoded->bySlot.cend() || kept->bytes != bytes || *kept->type != type)
        return false;
    copyOut(kept->value.get(), out);
    return true;
}

void SettingsRules::keepRecord(const QString& slot, const QByteArray& bytes, const std::type_info& type,
                               std::shared_ptr<const void> decoded) const
{
    std::lock_guard lock(m_decoded->mutex);
    m_decoded->bySlot.insert(slot, DecodedRecords::Entry{bytes, &type, std::move(decoded)});
}

} // namespace Core
