#include "FuzzTarget.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Platform/Settings/SettingsFileCodec.h"
#include "Platform/Settings/UserDefaults.h"

namespace {

// The settings as read from the file, held in memory.
class DecodedSettings : public Platform::UserDefaults {
public:
    explicit DecodedSettings(Platform::SettingsValue::Dictionary values)
        : m_values(std::move(values))
    {
    }
    std::optional<Platform::SettingsValue> object(const QString& key) const override
    {
        const auto found = m_values.constFind(key);
        return found == m_values.cend() ? std::nullopt : std::optional(*found);
    }
    void setObject(const QString& key, const Platform::SettingsValue& value) override
    {
        m_values.insert(key, value);
    }
    void removeObject(const QString& key) override { m_values.remove(key); }
    void flush() override {}

private:
    Platform::SettingsValue::Dictionary m_values;
};

} // namespace

// The history is read back from the settings file, where anything may have
// been written; recording sorts by the times read.
TESSARY_FUZZ_TARGET(ActionHistory)
{
    auto values = Platform::Linux::SettingsFileCodec::decode(fuzzBytes(data, size));
    if (!values)
        return 0;
    DecodedSettings settings(std::move(*values));
    Core::Defaults defaults(settings);
    Features::Palette::ActionHistoryStore store(defaults);
    Features::Palette::ActionHistory history = store.load();
    history.record(QStringLiteral("fuzz.first"), 0.0);
    history.record(QStringLiteral("fuzz.second"), 1e12);
    if (history.lastRun.size() > Features::Palette::ActionHistory::limit
        || !history.lastRun.contains(QStringLiteral("fuzz.second")))
        __builtin_trap();
    store.save(history);
    if (store.load() != history)
        __builtin_trap();
    return 0;
}
