#include "Core/Shortcuts/SystemShortcuts.h"
#include "Platform/Input/Fake/FakeDesktopKeyBindings.h"

#include <gtest/gtest.h>

using Combination = Core::SystemShortcuts::Combination;
using Core::GlobalShortcut;
using namespace std::chrono_literals;

TEST(SystemShortcuts, ReadsTheDesktopsBindingsInEitherForm)
{
    const uint32_t super = GlobalShortcut::cmdKey, shift = GlobalShortcut::shiftKey, alt = GlobalShortcut::optionKey,
                   ctrl = GlobalShortcut::controlKey;
    const struct {
        const char* accelerator;
        std::optional<Combination> combination;
    } cases[] = {
        {"<Super>Left", Combination{123, super}},
        {"<Shift><Super>space", Combination{49, shift | super}},
        {"<Primary><Alt>t", Combination{17, ctrl | alt}},
        {"<Control><Super>Page_Up", Combination{116, ctrl | super}},
        {"Meta+Shift+S", Combination{1, shift | super}},
        {"Alt+F4", Combination{118, alt}},
        {"Meta+Ctrl+Right", Combination{124, ctrl | super}},
        {"<Super>", std::nullopt},           // a modifier alone
        {"Meta", std::nullopt},              // likewise
        {"F9", std::nullopt},                // no modifier: never a clash
        {"<Super>XF86AudioMute", std::nullopt}, // a key with no stored code
        {"", std::nullopt},
        {"<Bogus>k", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core::SystemShortcuts::combination(QString::fromUtf8(c.accelerator)), c.combination) << c.accelerator;
}

TEST(SystemShortcuts, ReadsTheDesktopAtMostEveryFiveSeconds)
{
    Platform::Fake::FakeDesktopKeyBindings bindings;
    bindings.bound = {QStringLiteral("<Shift><Super>space"), QStringLiteral("nonsense")};
    std::chrono::steady_clock::time_point now{};
    Core::SystemShortcuts shortcuts(bindings, [&] { return now; });

    EXPECT_TRUE(shortcuts.contains({49, 0x0300, QStringLiteral("x")})); // whatever its character
    now += 4900ms;
    bindings.bound.clear();
    EXPECT_TRUE(shortcuts.contains({49, 0x0300 | 0x4000, QStringLiteral(" ")})); // other bits do not count
    EXPECT_EQ(bindings.reads, 1);

    now += 100ms; // five seconds after the first read
    EXPECT_TRUE(shortcuts.enabled().isEmpty());
    EXPECT_EQ(bindings.reads, 2);
}
