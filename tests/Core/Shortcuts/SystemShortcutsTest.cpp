#include "Core/Shortcuts/SystemShortcuts.h"
#include "Platform/Settings/Fake/FakePreferenceDomains.h"

#include <gtest/gtest.h>

using Combination = Core::SystemShortcuts::Combination;
using namespace std::chrono_literals;

namespace {

constexpr qint64 command = 1 << 20, option = 1 << 19, control = 1 << 18, shift = 1 << 17, function = 1 << 23;

QVariantMap entry(const QVariant& enabled, const QVariantList& parameters)
{
    return {{QStringLiteral("enabled"), enabled},
            {QStringLiteral("value"), QVariantMap{{QStringLiteral("parameters"), parameters},
                                                  {QStringLiteral("type"), QStringLiteral("standard")}}}};
}

QVariantMap hotKeys(const QVariantMap& entry) { return {{QStringLiteral("60"), entry}}; }

} // namespace

TEST(SystemShortcuts, KeepsOnlyEnabledEntriesWithAKeyAndAModifier)
{
    struct Case {
        const char* name;
        QVariant entry;
        QSet<Combination> expected;
    } cases[] = {
        {"enabled", entry(true, {32, 49, command | shift}), {{49, 0x0300}}},
        {"enabled as a number", entry(1, {32, 49, option}), {{49, 0x0800}}},
        {"disabled", entry(false, {32, 49, command}), {}},
        {"enabled as text", entry(QStringLiteral("1"), {32, 49, command}), {}},
        {"without value", QVariantMap{{QStringLiteral("enabled"), true}}, {}},
        {"two parameters", entry(true, {32, 49}), {}},
        {"a parameter that is not a number", entry(true, {QStringLiteral("x"), 49, command}), {}},
        {"no key", entry(true, {65535, 65535, command}), {}},
        {"key code 0", entry(true, {97, 0, command}), {{0, 0x0100}}},
        {"whole real numbers", entry(true, {32.0, 49.0, double(control)}), {{49, 0x1000}}},
        {"fractional key code", entry(true, {32, 49.5, command}), {}},
        {"negative modifiers", entry(true, {32, 49, -1}), {}},
        {"function only", entry(true, {65535, 122, function}), {}},
        {"function and control", entry(true, {65535, 122, function | control}), {{122, 0x1000}}},
        {"not a dictionary", QVariantList{1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Core::SystemShortcuts::combinations({{QStringLiteral("1"), c.entry}}), c.expected);
    }
}

TEST(SystemShortcuts, MapsOnlyTheFourModifierFlags)
{
    EXPECT_EQ(Core::SystemShortcuts::carbonModifiers(command | option | control | shift), 0x1B00u);
    EXPECT_EQ(Core::SystemShortcuts::carbonModifiers(function | (1 << 16) | (1 << 21) | (1 << 22)), 0u);
}

TEST(SystemShortcuts, ReadsTheSystemDomainAtMostEveryFiveSeconds)
{
    Platform::Fake::FakePreferenceDomains preferences;
    const QString key = QStringLiteral("AppleSymbolicHotKeys"), domain = QStringLiteral("com.apple.symbolichotkeys");
    preferences.setValue(key, domain, hotKeys(entry(true, {32, 49, command | shift})));
    std::chrono::steady_clock::time_point now{};
    Core::SystemShortcuts shortcuts(preferences, [&] { return now; });

    EXPECT_TRUE(shortcuts.contains({49, 0x0300, QStringLiteral("x")})); // whatever its character
    now += 4900ms;
    preferences.setValue(key, domain, QVariant());
    EXPECT_TRUE(shortcuts.contains({49, 0x0300 | 0x4000, QStringLiteral(" ")})); // other bits do not count
    EXPECT_EQ(preferences.reads(), 1);

    now += 100ms; // five seconds after the first read
    EXPECT_TRUE(shortcuts.enabled().isEmpty());
    EXPECT_EQ(preferences.reads(), 2);

    // A value that is not a dictionary counts as none, and is kept too.
    now += 5s;
    preferences.setValue(key, domain, QStringLiteral("not a dictionary"));
    EXPECT_TRUE(shortcuts.enabled().isEmpty());
    EXPECT_TRUE(shortcuts.enabled().isEmpty());
    EXPECT_EQ(preferences.reads(), 3);
}
