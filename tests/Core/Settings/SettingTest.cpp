#include "Core/Settings/Rules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Platform::SettingsValue;

namespace {

struct SettingTest : ::testing::Test {
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules{store};
    const QString key = QStringLiteral("test.key");
};

} // namespace

TEST_F(SettingTest, NumbersReadTheirFallbackOrAreHeldByTheirRule)
{
    const Core::Setting<double> interval{key, 5, Core::Rules::positiveWithin(2, 30)};
    const Core::Setting<int> entries{key, 200, Core::Rules::atLeastOne(2000)};
    const Core::Setting<int> level{key, 3, Core::Rules::withinOrDefault(1, 5)};
    const Core::Setting<int> count{key, 3, Core::Rules::clamped(1, 5)};
    const struct {
        const char* name;
        std::optional<SettingsValue> stored;
        double interval;
        int entries;
        int level;
        int count;
    } cases[] = {
        {"absent", std::nullopt, 5, 200, 3, 3},
        {"another kind", SettingsValue(QStringLiteral("7")), 5, 200, 3, 3},
        {"zero", SettingsValue(0), 5, 200, 3, 1},
        {"negative", SettingsValue(-4), 5, 200, 3, 1},
        {"inside", SettingsValue(4), 4, 4, 4, 4},
        {"above", SettingsValue(9000), 30, 2000, 3, 5},
        {"not a number", SettingsValue(std::numeric_limits<double>::quiet_NaN()), 5, 200, 3, 3},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        if (tried.stored)
            store.setObject(key, *tried.stored);
        else
            store.removeObject(key);
        EXPECT_EQ(rules.read(interval), tried.interval);
        EXPECT_EQ(rules.read(entries), tried.entries);
        EXPECT_EQ(rules.read(level), tried.level);
        EXPECT_EQ(rules.read(count), tried.count);
    }
}

TEST_F(SettingTest, WhatIsWrittenReadsBackAndRemovingBringsTheFallback)
{
    const Core::Setting<bool> enabled{key, true, Core::Rules::switchValue()};
    EXPECT_TRUE(rules.read(enabled));
    rules.write(enabled, false);
    EXPECT_FALSE(rules.read(enabled));
    rules.remove(enabled);
    EXPECT_TRUE(rules.read(enabled));

    const Core::Setting<QStringList> apps{key, {QStringLiteral("default")}, Core::Rules::texts()};
    rules.write(apps, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(rules.read(apps), (QStringList{"a", "b"}));
    store.setObject(key, SettingsValue(SettingsValue::Array{SettingsValue(1)}));
    EXPECT_EQ(rules.read(apps), QStringList{"default"});

    const Core::Setting<QString> name{key, QStringLiteral("google"), Core::Rules::text()};
    EXPECT_EQ(rules.read(name), "google");
    rules.write(name, QStringLiteral("duck"));
    EXPECT_EQ(rules.read(name), "duck");
    EXPECT_EQ(name.declaration(), Core::SettingDeclaration{key});
}

TEST_F(SettingTest, ARecordIsDecodedOncePerStoredBytes)
{
    int decoded = 0;
    const auto decode = [&decoded](const QByteArray& bytes) -> std::optional<int> {
        ++decoded;
        bool ok = false;
        const int value = bytes.toInt(&ok);
        return ok ? std::optional(value) : std::nullopt;
    };
    const auto encode = [](const int& value) { return QByteArray::number(value); };
    const Core::Setting<int> record{key, -1, Core::Rules::record<int>(decode, encode)};
    EXPECT_EQ(rules.read(record), -1);
    rules.write(record, 42);
    EXPECT_EQ(rules.read(record), 42);
    EXPECT_EQ(rules.read(record), 42);
    EXPECT_EQ(decoded, 1);
    store.setObject(key, SettingsValue(QByteArray("not a number")));
    EXPECT_EQ(rules.read(record), -1);
}
