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
    EXPECT_EQ(NetworkInspectorSettings::declarations(), QList<Core::SettingDeclaration>{{key}});
}
