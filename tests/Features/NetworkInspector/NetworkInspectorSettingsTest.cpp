#include "Features/NetworkInspector/NetworkInspectorSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using Features::NetworkInspector::NetworkInspectorSettings;

TEST(NetworkInspectorSettings, ConfigurationReadsAsAWholeOrAsTheDefaults)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const QString key = NetworkInspectorSettings::configuration.key;
    EXPECT_EQ(key, "networkInspector.configuration");
    const Core::ProxyConfiguration standard{8888, 500, 131072};
    EXPECT_EQ(rules.read(NetworkInspectorSettings::configuration), standard);
    for (const char* json : {R"({"port":9000,"maximumExchanges":10})",
                             R"({"port":70000,"maximumExchanges":10,"maximumBodyBytes":5})",
                             R"({"port":9000.5,"maximumExchanges":10,"maximumBodyBytes":5})",
                             R"({"port":"9000","maximumExchanges":10,"maximumBodyBytes":5})", "not json"}) {
        store.setObject(key, QByteArray(json));
        EXPECT_EQ(rules.read(NetworkInspectorSettings::configuration), standard) << json;
    }
    store.setObject(key, QByteArray(R"({"port":0,"maximumExchanges":-3,"maximumBodyBytes":5,"x":1})"));
    EXPECT_EQ(rules.read(NetworkInspectorSettings::configuration), (Core::ProxyConfiguration{0, -3, 5}));
    rules.write(NetworkInspectorSettings::configuration, {9090, 20, 4096});
    EXPECT_EQ(QJsonDocument::fromJson(store.data(key).value_or("")),
              QJsonDocument::fromJson(R"({"port":9090,"maximumExchanges":20,"maximumBodyBytes":4096})"));
    EXPECT_EQ(rules.read(NetworkInspectorSettings::configuration), (Core::ProxyConfiguration{9090, 20, 4096}));
    EXPECT_EQ(NetworkInspectorSettings::declarations(),
              (QList<Core::SettingDeclaration>{{key}, {"networkInspector.savedSystemProxy"}}));
}

TEST(NetworkInspectorSettings, SavedSystemProxyKeepsTheDesktopsSwitchAndReadsOlderRecords)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const auto& setting = NetworkInspectorSettings::savedSystemProxy;
    EXPECT_EQ(rules.read(setting), std::nullopt);
    const char* older = R"({"service":"GNOME","webEnabled":true,"webServer":"proxy.lan","webPort":3128,)"
                        R"("secureEnabled":false,"secureServer":"","securePort":0})";
    store.setObject(setting.key, QByteArray(older));
    EXPECT_EQ(rules.read(setting), (Core::SavedSystemProxy{"GNOME", true, "proxy.lan", 3128, false, "", 0, {}}));
    store.setObject(setting.key, QByteArray(R"({"service":"GNOME","webEnabled":true,"webServer":"proxy.lan",)"
                                            R"("webPort":3128,"secureEnabled":false,"secureServer":"","securePort":0,)"
                                            R"("desktop":1})"));
    EXPECT_EQ(rules.read(setting), std::nullopt) << "a desktop switch that is not text";
    const QJsonObject olderObject = QJsonDocument::fromJson(older).object();
    const QList<std::pair<const char*, QJsonValue>> wrong{
        {"service", 1},           {"webEnabled", "yes"}, {"webServer", QJsonValue::Null}, {"webPort", 70000},
        {"secureEnabled", 1},     {"secureServer", false}, {"securePort", "443"},
    };
    for (const auto& [key, value] : wrong) {
        QJsonObject broken = olderObject;
        broken.insert(key, value);
        store.setObject(setting.key, QJsonDocument(broken).toJson());
        EXPECT_EQ(rules.read(setting), std::nullopt) << key;
    }

    const Core::SavedSystemProxy automatic{"KDE", false, "", 0, false, "", 0, QStringLiteral("2")};
    rules.write(setting, std::optional(automatic));
    EXPECT_EQ(rules.read(setting), automatic);
    rules.write(setting, std::optional<Core::SavedSystemProxy>());
    EXPECT_FALSE(store.data(setting.key));
}
