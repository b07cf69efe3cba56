#pragma once

#include "Base/Result.h"
#include "Core/Settings/EnumNames.h"
#include "Core/Settings/Setting.h"
#include "Platform/Settings/UserDefaults.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

namespace Core {

// How settings are read and written over the one settings store, for
// Defaults and for each feature's own view of its keys: an absent key, or
// one holding another kind of value, reads as the caller's default; getters
// never fail. Records are kept as compact JSON data and their decoded form is
// kept while the stored bytes stay the same, so a read costs a lookup even
// when someone else wrote the key. Safe for use from any thread.
class SettingsRules {
public:
    explicit SettingsRules(Platform::UserDefaults& store);
    ~SettingsRules();
    SettingsRules(const SettingsRules&) = delete;
    SettingsRules& operator=(const SettingsRules&) = delete;

    Platform::UserDefaults& store() const { return m_store; }

    // A declared setting, read and written by its own rule.
    template <typename T> T read(const Setting<T>& setting) const
    {
        return setting.rule.read(*this, setting.key, setting.fallback);
    }
    template <typename T> void write(const Setting<T>& setting, const T& value)
    {
        setting.rule.write(*this, setting.key, value);
    }
    // Nothing stored: the setting reads its fallback again.
    template <typename T> void remove(const Setting<T>& setting) { m_store.removeObject(setting.key); }

    std::optional<Platform::SettingsValue> object(const QString& key) const;
    bool switchValue(const QString& key, bool fallback) const;
    std::optional<qint64> wholeNumber(const QString& key) const;
    // A stored whole number held within [lowest, highest].
    int clamped(const QString& key, int fallback, int lowest, int highest) const;
    // A stored whole number within [lowest, highest], else the fallback.
    int withinOrDefault(const QString& key, int fallback, int lowest, int highest) const;
    // A stored real held within [lowest, highest]; not a number reads the fallback.
    double clampedReal(const QString& key, double fallback, double lowest, double highest) const;
    // A list of texts read as a whole: one element of another kind reads empty.
    QStringList texts(const QString& key) const;
    void setTexts(const QString& key, const QStringList& texts);
    void setData(const QString& key, const QByteArray& data);

    // One case kept by its name; an unknown name reads the fallback.
    template <typename Enum> Enum namedCase(const QString& key, Enum fallback) const
    {
        const auto name = m_store.string(key);
        return name ? enumFromName<Enum>(*name).value_or(fallback) : fallback;
    }

    // Cases kept by their names, in order; unknown names are dropped.
    template <typename Enum> QList<Enum> namedCases(const QString& key) const
    {
        QList<Enum> cases;
        for (const QString& name : texts(key)) {
            if (const auto value = enumFromName<Enum>(name))
                cases.append(*value);
        }
        return cases;
    }

    template <typename Enum> void setNamedCases(const QString& key, const QList<Enum>& cases)
    {
        QStringList names;
        for (Enum value : cases)
            names.append(nameOf(value));
        setTexts(key, names);
    }

    // A dictionary read as a whole: one value the cast refuses reads empty.
    template <typename Value, typename Cast> QMap<QString, Value> map(const QString& key, Cast cast) const
    {
        const auto stored = object(key);
        const Platform::SettingsValue::Dictionary* entries = stored ? stored->dictionary() : nullptr;
        if (!entries)
            return {};
        QMap<QString, Value> result;
        for (auto entry = entries->cbegin(); entry != entries->cend(); ++entry) {
            std::optional<Value> value = cast(entry.value());
            if (!value)
                return {};
            result.insert(entry.key(), *value);
        }
        return result;
    }

    template <typename Value> static Platform::SettingsValue dictionaryOf(const QMap<QString, Value>& values)
    {
        Platform::SettingsValue::Dictionary dictionary;
        for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
            dictionary.insert(entry.key(), Platform::SettingsValue(entry.value()));
        return dictionary;
    }

    // The decoded form of the record under a key: the fallback when the key
    // holds no data or decode gives nothing (an empty optional or a failed
    // Result). It is decoded again only when the stored bytes changed. The
    // slot names the decoded form, so that one key can be read in more than
    // one form.
    template <typename T, typename Decode>
    T record(const QString& key, const QString& slot, const T& fallback, Decode decode) const
    {
        const auto stored = object(key);
        const auto bytes = stored ? stored->toData() : std::nullopt;
        if (!bytes)
            return fallback;
        std::optional<T> kept;
        const auto copyOut = [](const void* from, void* to) {
            static_cast<std::optional<T>*>(to)->emplace(*static_cast<const T*>(from));
        };
        if (copyKeptRecord(slot, *bytes, typeid(T), &kept, copyOut))
            return std::move(*kept);
        const std::optional<T> decoded = asOptional<T>(decode(*bytes));
        const auto result = std::make_shared<const T>(decoded ? *decoded : fallback);
        keepRecord(slot, *bytes, typeid(T), result);
        return *result;
    }

private:
    template <typename T, typename U> static std::optional<T> asOptional(std::optional<U> decoded) { return decoded; }
    template <typename T, typename U> static std::optional<T> asOptional(Base::Result<U> decoded)
    {
        return decoded ? std::optional<T>(std::move(decoded).value()) : std::nullopt;
    }

    // Copies the kept form out under the lock, when it was decoded from these
    // bytes into this type.
    bool copyKeptRecord(const QString& slot, const QByteArray& bytes, const std::type_info& type, void* out,
                        void (*copyOut)(const void* kept, void* out)) const;
    void keepRecord(const QString& slot, const QByteArray& bytes, const std::type_info& type,
                    std::shared_ptr<const void> decoded) const;

    struct DecodedRecords;
    Platform::UserDefaults& m_store;
    const std::unique_ptr<DecodedRecords> m_decoded;
};

} // namespace Core
