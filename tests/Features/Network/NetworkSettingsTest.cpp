#include "Features/Network/NetworkSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <limits>

using Features::Network::NetworkSettings;
using Platform::PropertyListValue;

namespace {

class NetworkSettingsTest : public ::testing::Test {
protected:
    void store(const QString& key, const std::optional<PropertyListValue>& value)
    {
        if (value)
            fake.setObject(key, *value);
        else
            fake.removeObject(key);
    }

    Platform::Fake::FakeUserDefaults fake;
    Core::SettingsRules rules{fake};
};

const PropertyListValue someText(QStringLiteral("text"));

} // namespace

TEST_F(NetworkSettingsTest, TheIntervalAndTheRetiredSwitchReadTheirDefaultOrTheirClamp)
{
    const struct {
        const char* name;
        std::optional<PropertyListValue> stored;
        double pollInterval;
        bool monitorEnabled;
    } cases[] = {
        {"absent", std::nullopt, 1, true},
        {"off", PropertyListValue(false), 1, false},
        {"on", PropertyListValue(true), 1, true},
        {"text", someText, 1, true},
        {"zero", PropertyListValue(0), 1, true},
        {"negative", PropertyListValue(-2.0), 1, true},
        {"below", PropertyListValue(0.2), 0.5, true},
        {"inside", PropertyListValue(2.5), 2.5, true},
        {"above", PropertyListValue(9), 5, true},
        {"not a number", PropertyListValue(std::numeric_limits<double>::quiet_NaN()), 1, true},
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
        std::optional<PropertyListValue> stored;
        const char* probeAddress;
        const char* speedTestOrigin;
    } cases[] = {
        {std::nullopt, "1.1.1.1", "https://speed.cloudflare.com"},
        {PropertyListValue(QStringLiteral("  9.9.9.9 ")), "9.9.9.9", "https://speed.cloudflare.com"},
        {PropertyListValue(QStringLiteral("http://speed.example:8080/down?bytes=1")), "1.1.1.1",
         "http://speed.example:8080"},
        {PropertyListValue(QStringLiteral("https://speed.example")), "1.1.1.1", "https://speed.example"},
        {PropertyListValue(QStringLiteral("ftp://speed.example")), "1.1.1.1", "https://speed.cloudflare.com"},
        {PropertyListValue(QStringLiteral("dns.example")), "dns.example", "https://speed.cloudflare.com"},
        {PropertyListValue(QStringLiteral("   ")), "1.1.1.1", "https://speed.cloudflare.com"},
        {PropertyListValue(5), "1.1.1.1", "https://speed.cloudflare.com"},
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
