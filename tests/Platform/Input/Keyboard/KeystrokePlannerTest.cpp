#include "Platform/Input/Keyboard/KeystrokePlanner.h"

#include <gtest/gtest.h>

using Platform::Linux::KeystrokePlanner;
using Platform::Linux::TypingKeymap;
using Step = KeystrokePlanner::Step;
using Kind = KeystrokePlanner::Step::Kind;

namespace {

constexpr uint8_t shiftKey = 50, aKey = 38, returnKey = 36, tabKey = 23;
constexpr uint32_t udiaeresis = 0xfc, checkMark = 0xaf3, smile = 0x101f642, combiningAcute = 0x1000301;

// A little US keyboard: "a", "A" with Shift, Return and Tab, and the spare keys given.
TypingKeymap littleKeyboard(QList<uint8_t> spares)
{
    TypingKeymap keymap;
    keymap.strokes.insert('a', {aKey, {}});
    keymap.strokes.insert('A', {aKey, {shiftKey}});
    keymap.strokes.insert(0xff0d, {returnKey, {}});
    keymap.strokes.insert(0xff09, {tabKey, {}});
    keymap.spareKeycodes = std::move(spares);
    return keymap;
}

QList<Step> tap(uint8_t keycode)
{
    return {{Kind::press, keycode, 0}, {Kind::release, keycode, 0}};
}

} // namespace

TEST(KeystrokePlanner, TypesKeysOfTheLayoutWithTheirModifiersAndBindsSpareKeysOnlyForTheRest)
{
    KeystrokePlanner planner;
    const TypingKeymap keymap = littleKeyboard({255, 254});
    QList<Step> expected = tap(aKey);
    expected += {{Kind::press, shiftKey, 0}, {Kind::press, aKey, 0}, {Kind::release, aKey, 0}, {Kind::release, shiftKey, 0}};
    EXPECT_EQ(planner.plan(QStringLiteral("aA"), keymap), expected);

    // Both bindings before the chunk's keys; a character met again keeps its key.
    expected = {{Kind::bind, 255, udiaeresis}, {Kind::bind, 254, checkMark}};
    expected += tap(255) + tap(254) + tap(255);
    EXPECT_EQ(planner.plan(QStringLiteral("\u00fc\u2713\u00fc"), keymap), expected);
    // Still bound for the next text.
    EXPECT_EQ(planner.plan(QStringLiteral("\u2713"), keymap), tap(254));
}

TEST(KeystrokePlanner, ReturnTabAndControlCharacters)
{
    KeystrokePlanner planner;
    const TypingKeymap keymap = littleKeyboard({});
    EXPECT_EQ(planner.plan(QStringLiteral("a\r\na\n\t\x01\x7f"), keymap),
              tap(aKey) + tap(returnKey) + tap(aKey) + tap(returnKey) + tap(tabKey));
}

// With one spare key, a second character the layout lacks takes it over, in
// a chunk of its own, so no key changes under the keys that use it.
TEST(KeystrokePlanner, TakesOverTheLeastRecentlyUsedKeyOnlyInANewChunk)
{
    KeystrokePlanner planner;
    const TypingKeymap keymap = littleKeyboard({255});
    QList<Step> expected{{Kind::bind, 255, udiaeresis}};
    expected += tap(255) + tap(aKey);
    expected += {{Kind::bind, 255, checkMark}};
    expected += tap(255);
    EXPECT_EQ(planner.plan(QStringLiteral("\u00fca\u2713"), keymap), expected);
    EXPECT_EQ(planner.bindings(), (QList<std::pair<uint8_t, uint32_t>>{{255, checkMark}}));
}

// Chunks are at most 16 UTF-16 units and never split a grapheme cluster; a
// cluster that needs more spare keys than there are cannot be typed at all.
TEST(KeystrokePlanner, ChunksKeepClustersWholeAndWhatCannotBeTypedIsRefusedWhole)
{
    KeystrokePlanner planner;
    // Fifteen plain letters, then "e" and its combining accent on spare keys:
    // the cluster would cross the 16 units, so it starts the next chunk.
    const TypingKeymap keymap = littleKeyboard({255, 254});
    QList<Step> expected;
    for (int i = 0; i < 15; ++i)
        expected += tap(aKey);
    expected += {{Kind::bind, 255, 'e'}, {Kind::bind, 254, combiningAcute}};
    expected += tap(255) + tap(254);
    EXPECT_EQ(planner.plan(QString(15, u'a') + QStringLiteral("e\u0301"), keymap), expected);

    KeystrokePlanner oneKey;
    EXPECT_EQ(oneKey.plan(QStringLiteral("e\u0301"), littleKeyboard({255})), std::nullopt)
        << "one cluster, two missing characters, one spare key";
    EXPECT_EQ(oneKey.plan(QStringLiteral("a\U0001F642"), littleKeyboard({})), std::nullopt);
    EXPECT_TRUE(oneKey.bindings().isEmpty()) << "a refused plan binds nothing";
    const QList<Step> smiled = QList<Step>{Step{Kind::bind, 255, smile}} + tap(255);
    EXPECT_EQ(oneKey.plan(QStringLiteral("\U0001F642"), littleKeyboard({255})), smiled);
}
