#include "Features/WindowSwitcher/SwitcherKeys.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Features::WindowSwitcher;

namespace {

constexpr uint64_t keysCommand = 0x100000;
constexpr uint64_t keysOption = 0x80000;
constexpr uint64_t keysShift = 0x20000;
constexpr uint64_t keysControl = 0x40000;
constexpr int64_t keysTab = 48;

using Kind = SwitcherKeys::EventKind;

struct KeyCase {
    const char* name;
    QList<SwitcherTrigger> triggers;
    std::vector<SwitcherKeys::Event> events;
    // Per event: dropped, and the intent as text ("" for none).
    std::vector<std::pair<bool, std::string>> expected;
};

std::string described(const std::optional<SwitcherIntent>& intent)
{
    if (!intent)
        return "";
    switch (intent->kind) {
    case SwitcherIntent::Kind::open:
        return intent->backwards ? "open back" : "open";
    case SwitcherIntent::Kind::step:
        return "step " + std::to_string(intent->amount);
    case SwitcherIntent::Kind::key:
        return "key " + std::to_string(intent->keyCode);
    case SwitcherIntent::Kind::commit:
        return "commit";
    case SwitcherIntent::Kind::cancel:
        return "cancel";
    case SwitcherIntent::Kind::backspace:
        return "backspace";
    }
    return "?";
}

SwitcherKeys::Event down(int64_t key, uint64_t flags, uint64_t at = 1) { return {Kind::keyDown, key, flags, at}; }
SwitcherKeys::Event up(int64_t key, uint64_t flags, uint64_t at = 1) { return {Kind::keyUp, key, flags, at}; }
SwitcherKeys::Event flags(uint64_t value, uint64_t at = 1) { return {Kind::flagsChanged, 0, value, at}; }

const QList<SwitcherTrigger> commandTab{{keysTab, keysCommand}};

} // namespace

TEST(SwitcherKeys, EventsGiveTheirIntentsAndDecisions)
{
    const std::vector<KeyCase> cases{
        {"command-tab opens, steps, commits on release",
         commandTab,
         {down(keysTab, keysCommand), up(keysTab, keysCommand), down(keysTab, keysCommand), down(keysTab, keysCommand | keysShift), up(keysTab, keysCommand),
          flags(0)},
         {{true, "open"}, {true, ""}, {true, "step 1"}, {true, "step -1"}, {true, ""}, {false, "commit"}}},
        {"shift opens backwards", commandTab, {down(keysTab, keysCommand | keysShift)}, {{true, "open back"}}},
        {"an extra modifier does not match", commandTab, {down(keysTab, keysCommand | keysControl)}, {{false, ""}}},
        {"a chord with shift never opens backwards and steps back with shift",
         {{1, keysShift | keysOption}},
         {down(1, keysShift | keysOption), down(1, keysShift | keysOption), flags(keysOption)},
         {{true, "open"}, {true, "step -1"}, {false, ""}}},
        {"either of two modifiers commits, shift alone does not",
         {{40, keysOption | keysCommand}},
         {down(40, keysOption | keysCommand), flags(keysOption | keysCommand | keysShift), flags(keysOption | keysCommand), flags(keysCommand)},
         {{true, "open"}, {false, ""}, {false, ""}, {false, "commit"}}},
        {"return, enter, escape and delete",
         commandTab,
         {down(keysTab, keysCommand), down(51, keysCommand), up(51, keysCommand), down(36, keysCommand), up(36, 0), down(keysTab, keysCommand),
          down(76, keysCommand), down(keysTab, keysCommand), down(53, keysCommand), up(53, 0)},
         {{true, "open"}, {true, "backspace"}, {true, ""}, {true, "commit"}, {true, ""}, {true, "open"},
          {true, "commit"}, {true, "open"}, {true, "cancel"}, {true, ""}}},
        {"arrows step", commandTab,
         {down(keysTab, keysCommand), down(123, keysCommand), down(126, keysCommand), down(124, keysCommand), down(125, keysCommand)},
         {{true, "open"}, {true, "step -1"}, {true, "step -1"}, {true, "step 1"}, {true, "step 1"}}},
        {"q is a key; key codes of 128 and above are never recorded",
         commandTab,
         {down(keysTab, keysCommand), down(12, keysCommand), up(12, keysCommand), down(130, keysCommand), up(130, keysCommand)},
         {{true, "open"}, {true, "key 12"}, {true, ""}, {true, "key 130"}, {false, ""}}},
        {"a key after a missed release commits and passes",
         commandTab,
         {down(keysTab, keysCommand), down(0, 0)},
         {{true, "open"}, {false, "commit"}}},
        {"idle for more than 30 s cancels, exactly 30 s does not",
         commandTab,
         {down(keysTab, keysCommand, 10), down(12, keysCommand, 10 + SwitcherKeys::idleLimit),
          down(12, keysCommand, 11 + 2 * SwitcherKeys::idleLimit)},
         {{true, "open"}, {true, "key 12"}, {false, "cancel"}}},
        {"idle reopening gives open", commandTab,
         {down(keysTab, keysCommand, 10), down(keysTab, keysCommand, 11 + SwitcherKeys::idleLimit)},
         {{true, "open"}, {true, "open"}}},
        {"no triggers pass everything", {}, {down(keysTab, keysCommand), up(keysTab, keysCommand), flags(0)},
         {{false, ""}, {false, ""}, {false, ""}}},
        {"autorepeated tabs step once each", commandTab,
         {down(keysTab, keysCommand), down(keysTab, keysCommand), down(keysTab, keysCommand)},
         {{true, "open"}, {true, "step 1"}, {true, "step 1"}}},
    };
    for (const KeyCase& keyCase : cases) {
        SwitcherKeys keys(keyCase.triggers);
        ASSERT_EQ(keyCase.events.size(), keyCase.expected.size()) << keyCase.name;
        for (size_t i = 0; i < keyCase.events.size(); ++i) {
            const SwitcherKeys::Step step = keys.handle(keyCase.events[i]);
            EXPECT_EQ(step.drop, keyCase.expected[i].first) << keyCase.name << ", event " << i;
            EXPECT_EQ(described(step.intent), keyCase.expected[i].second) << keyCase.name << ", event " << i;
        }
    }
}
