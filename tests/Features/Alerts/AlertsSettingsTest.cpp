#include "Features/Alerts/AlertsSettings.h"

#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

class AlertsSettingsTest : public ::testing::Test {
protected:
    void storeJson(const char* key, const char* json) { fake.setObject(QString::fromUtf8(key), QByteArray(json)); }
    QByteArray storedBytes(const char* key) const { return fake.data(QString::fromUtf8(key)).value_or("<none>"); }
    void expectStoredJson(const char* key, const char* json) const
    {
        EXPECT_EQ(QJsonDocument::fromJson(storedBytes(key)), QJsonDocument::fromJson(json)) << key;
        EXPECT_FALSE(QJsonDocument::fromJson(json).isNull()) << json;
    }
    QList<Core::Threshold> read() const { return rules.read(Features::Alerts::AlertsSettings::thresholds); }
    void write(const QList<Core::Threshold>& thresholds) { rules.write(Features::Alerts::AlertsSettings::thresholds, thresholds); }

    Platform::Fake::FakeUserDefaults fake;
    Core::SettingsRules rules{fake};
};

} // namespace

TEST_F(AlertsSettingsTest, StoredThresholdsAreLaidOverTheBuiltIns)
{
    EXPECT_EQ(read(), Core::Threshold::defaults());
    const QList<Core::Threshold> builtIns = Core::Threshold::defaults();
    const auto index = [&](const char* id) {
        for (qsizetype i = 0; i < builtIns.size(); ++i) {
            if (builtIns[i].id == QLatin1StringView(id))
                return i;
        }
        return qsizetype(-1);
    };

    storeJson("alerts.thresholds",
              R"([{"id":"cpu.high","title":"Other title","isEnabled":true,"value":80,"direction":"below",)"
              R"("hysteresis":1,"cooldown":1,"unit":"celsius","duration":60},)"
              R"({"id":"no.such","title":"x","isEnabled":true,"value":1,"direction":"above","hysteresis":1,)"
              R"("cooldown":1,"unit":"percent"},)"
              R"({"id":"battery.low","title":"x","isEnabled":false,"value":15,"direction":"above","hysteresis":9,)"
              R"("cooldown":1,"unit":"percent","duration":30},)"
              R"({"id":"cpu.high","title":"Second","isEnabled":false,"value":10,"direction":"above",)"
              R"("hysteresis":1,"cooldown":1,"unit":"percent"}])");
    QList<Core::Threshold> expected = builtIns;
    expected[index("cpu.high")].isEnabled = true;
    expected[index("cpu.high")].value = 80;
    expected[index("cpu.high")].duration = 60;
    expected[index("battery.low")].isEnabled = false;
    expected[index("battery.low")].value = 15; // and still no duration
    EXPECT_EQ(read(), expected);

    // A stored entry without a duration leaves the built-in's.
    storeJson("alerts.thresholds", R"([{"id":"cpu.high","title":"x","isEnabled":true,"value":70,)"
                                   R"("direction":"above","hysteresis":1,"cooldown":1,"unit":"percent"}])");
    EXPECT_EQ(read()[index("cpu.high")].duration, 300.0);

    // One malformed entry, or text that is not JSON, gives the built-ins and
    // leaves the stored bytes as they are.
    for (const char* bad : {R"([{"id":"cpu.high","title":"x","isEnabled":true,"value":70,"direction":"sideways",)"
                            R"("hysteresis":1,"cooldown":1,"unit":"percent"}])",
                            "not json"}) {
        storeJson("alerts.thresholds", bad);
        EXPECT_EQ(read(), builtIns) << bad;
        EXPECT_EQ(storedBytes("alerts.thresholds"), QByteArray(bad));
    }

    write(expected.mid(2, 2));
    expectStoredJson("alerts.thresholds",
                     R"([{"id":"memory.pressure","title":"Memory pressure is critical","isEnabled":true,"value":2,)"
                     R"("direction":"above","hysteresis":1,"cooldown":1800,"unit":"level"},)"
                     R"({"id":"cpu.high","title":"CPU has been busy","isEnabled":true,"value":80,)"
                     R"("direction":"above","hysteresis":15,"cooldown":900,"unit":"percent","duration":60}])");
    write(expected);
    EXPECT_EQ(read(), expected);
    write({});
    EXPECT_EQ(storedBytes("alerts.thresholds"), QByteArray("[]"));
}

TEST_F(AlertsSettingsTest, ARecordWrittenPastTheSettingReadsAtOnce)
{
    // Decoded records are kept between reads; a direct write must still show.
    EXPECT_EQ(read(), Core::Threshold::defaults());
    storeJson("alerts.thresholds", R"([{"id":"disk.free","title":"x","isEnabled":false,"value":5,)"
                                   R"("direction":"below","hysteresis":1,"cooldown":1,"unit":"percent"}])");
    EXPECT_EQ(read()[1].value, 5.0);
    storeJson("alerts.thresholds", "[]");
    EXPECT_EQ(read()[1].value, 10.0);
}
