#include "Features/Palette/Engine/ActionHistory.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Features::Palette::ActionHistory;
using Features::Palette::ActionHistoryStore;
using Features::Palette::PaletteSettings;
using Platform::SettingsValue;

namespace {

ActionHistory historyOf(int count, double firstTime = 1000.0)
{
    ActionHistory history;
    for (int i = 0; i < count; ++i)
        history.lastRun.insert(QStringLiteral("row.%1").arg(i), firstTime + i);
    return history;
}

struct HistorySettings {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    ActionHistoryStore history{defaults};
};

} // namespace

TEST(ActionHistory, RecordingKeepsTheNewestForty)
{
    ActionHistory history = historyOf(40);
    history.record("row.0", 5000.0);
    EXPECT_EQ(history.lastRun.size(), 40);
    EXPECT_EQ(history.lastRun.value("row.0"), 5000.0);

    history.record("row.new", 6000.0);
    EXPECT_EQ(history.lastRun.size(), 40);
    EXPECT_FALSE(history.lastRun.contains("row.1")); // now the oldest
    EXPECT_TRUE(history.lastRun.contains("row.0"));
    EXPECT_TRUE(history.lastRun.contains("row.new"));
}

TEST(ActionHistory, StoreRoundTripsAndLoadsLongMapsWhole)
{
    HistorySettings settings;
    EXPECT_EQ(settings.history.load(), ActionHistory());
    EXPECT_FALSE(settings.store.object(PaletteSettings::actionHistory.key));

    ActionHistory history;
    history.record("input.turnOffAll", 1765000000.25);
    settings.history.save(history);
    const auto stored = settings.store.object(PaletteSettings::actionHistory.key);
    ASSERT_TRUE(stored && stored->dictionary());
    const auto time = stored->dictionary()->constFind("input.turnOffAll");
    ASSERT_NE(time, stored->dictionary()->cend());
    EXPECT_EQ(*time, SettingsValue(1765000000.25));
    EXPECT_EQ(settings.history.load(), history);

    // Sixty stored entries load whole; the next run trims them to forty.
    settings.history.save(historyOf(60));
    ActionHistory loaded = settings.history.load();
    EXPECT_EQ(loaded.lastRun.size(), 60);
    loaded.record("row.59", 9000.0);
    EXPECT_EQ(loaded.lastRun.size(), 40);
    EXPECT_TRUE(loaded.lastRun.contains("row.20"));
    EXPECT_FALSE(loaded.lastRun.contains("row.19"));
}

TEST(ActionHistory, StoredValuesOfAnotherShapeLoadAsNoHistory)
{
    const SettingsValue::Dictionary wholeNumbers{{"a.b", qint64(12)}, {"c.d", 1.5}};
    const SettingsValue::Dictionary oneText{{"a.b", 1.0}, {"c.d", "yesterday"}};
    const SettingsValue::Dictionary notANumber{{"a.b", std::numeric_limits<double>::quiet_NaN()}};
    const SettingsValue::Dictionary infinite{{"a.b", std::numeric_limits<double>::infinity()}};
    struct Case {
        SettingsValue stored;
        qsizetype entries;
    };
    const Case cases[] = {{wholeNumbers, 2}, {oneText, 0}, {notANumber, 0}, {infinite, 0},
                          {SettingsValue(QStringList{"a.b"}), 0}, {SettingsValue(QByteArray("{}")), 0}};
    for (const Case& entry : cases) {
        HistorySettings settings;
        settings.store.setObject(PaletteSettings::actionHistory.key, entry.stored);
        EXPECT_EQ(settings.history.load().lastRun.size(), entry.entries);
    }
}
