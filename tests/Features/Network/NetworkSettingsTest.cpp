#include "Features/Network/NetworkSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <limits>

using Features::Network::NetworkSettings;
using Platform::SettingsValue;

namespace {

class NetworkSettingsTest : public ::testing::Test {
protected:
    void store(const QString& key, const std::optional<SettingsValue>& value)
    {
        if (value)
            fake.setObject(key, *value);
        else
            fake.removeObject(key);
    }

    Platform::Fake::FakeUserDefaults fake;
    Core::SettingsRules rules{fake};
};

const SettingsValue someText(QStringLiteral("text"));

} // namespace

TEST_F(NetworkSettingsTest, TheIntervalAndTheRetiredSwitchReadTheirDefaultOrTheirClamp)
{
    const struct {
        const char* name;
        std::optional<SettingsValue> stored;
        double pollInterval;
        bool monitorEnabled;
    } cases[] = {
        {"absent", std::nullopt, 1, true},
        {"off", SettingsValue(false), 1, false},
        {"on", SettingsValue(true), 1, true},
        {"text", someText, 1, true},
        {"zero", SettingsValue(0), 1, true},
        {"negative", SettingsValue(-2.0), 1, true},
        {"below", SettingsValue(0.2), 0.5, true},
        {"inside", SettingsValue(2.5), 2.5, true},
        {"above", SettingsValue(9), 5, true},
        {"not a number", SettingsValue(std::numeric_limits<double>::quiet_NaN()), 1, true},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        store(NetworkSettings::pollInterval.key, tried.stored);
        store(NetworkSettings::monitorEnabled.key, tried.stored);
        EXPECT_EQ(rules.read(NetworkSettings::pollInterval), tried.pollInterval);
        EXPECT_EQ(rules.read(NetworkSettings::monitorEnabled), tried.monitorEnabled);
    }
}

TEST_F(NetworkSettingsTest, TheServersReadTheDefaultUnlessTheStoredTextNamesAUsableOne)
{
    const struct {
        std::optional<SettingsValue> stored;
        const char* probeAddress;
        const char* speedTestOrigin;
    } cases[] = {
        {std::nullopt, "1.1.1.1", "https://speed.cloudflare.com"},
        {SettingsValue(QStringLiteral("  9.9.9.9 ")), "9.9.9.9", "https://speed.cloudflare.com"},
        {SettingsValue(QStringLiteral("http://speed.example:8080/down?bytes=1")), "1.1.1.1",
         "http://speed.example:8080"},
        {SettingsValue(QStringLiteral("https://speed.example")), "1.1.1.1", "https://speed.example"},
        {SettingsValue(QStringLiteral("ftp://speed.example")), "1.1.1.1", "https://speed.cloudflare.com"},
        {SettingsValue(QStringLiteral("dns.example")), "dns.example", "https://speed.cloudflare.com"},
        {SettingsValue(QStringLiteral("   ")), "1.1.1.1", "https://speed.cloudflare.com"},
        {SettingsValue(5), "1.1.1.1", "https://speed.cloudflare.com"},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.stored ? tried.stored->toString().value_or("<not text>").toStdString() : "<absent>");
        store(NetworkSettings::probeAddress.key, tried.stored);
        store(NetworkSettings::speedTestOrigin.key, tried.stored);
        EXPECT_EQ(rules.read(NetworkSettings::probeAddress), QString::fromUtf8(tried.probeAddress));
        EXPECT_EQ(rules.read(NetworkSettings::speedTestOrigin), QUrl(QString::fromUtf8(tried.speedTestOrigin)));
    }
    rules.write(NetworkSettings::speedTestOrigin, QUrl(QStringLiteral("http://speed.example:8080")));
    EXPECT_EQ(rules.read(NetworkSettings::speedTestOrigin), QUrl(QStringLiteral("http://speed.example:8080")));
    rules.write(NetworkSettings::probeAddress, QStringLiteral("9.9.9.9"));
    EXPECT_EQ(rules.read(NetworkSettings::probeAddress), QStringLiteral("9.9.9.9"));
}
