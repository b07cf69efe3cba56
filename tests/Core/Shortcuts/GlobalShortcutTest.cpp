#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutKeyEvent.h"
#include "Platform/Input/ModifierFlags.h"

#include <QJsonDocument>
#include <QKeyEvent>

#include <gtest/gtest.h>

TEST(GlobalShortcut, ShowsModifiersInFixedOrderThenTheKey)
{
    const uint32_t all = Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey | Core::GlobalShortcut::shiftKey | Core::GlobalShortcut::cmdKey;
    struct Case {
        Core::GlobalShortcut shortcut;
        QString shown;
    } cases[] = {
        {{40, all, QStringLiteral("k")}, QStringLiteral("Ctrl+Alt+Shift+Super+K")},
        {{49, Core::GlobalShortcut::shiftKey | Core::GlobalShortcut::cmdKey, QStringLiteral(" ")}, QStringLiteral("Shift+Super+Space")},
        {{53, 0, QString(QChar(27))}, QStringLiteral("Esc")},
        {{36, Core::GlobalShortcut::cmdKey, QStringLiteral("\r")}, QStringLiteral("Super+Return")},
        {{126, Core::GlobalShortcut::optionKey, QString()}, QStringLiteral("Alt+Up")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shortcut.displayString(), c.shown);
}

TEST(GlobalShortcut, JsonNeedsAllThreeMembersAndIgnoresOthers)
{
    const Core::GlobalShortcut palette{49, 768, QStringLiteral(" ")};
    EXPECT_EQ(Core::GlobalShortcut::fromJson(palette.toJson()), palette);
    EXPECT_EQ(QJsonDocument(palette.toJson()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"carbonModifiers":768,"character":" ","keyCode":49})"));

    const auto decode = [](const char* json) { return Core::GlobalShortcut::fromJson(QJsonDocument::fromJson(json).object()); };
    EXPECT_EQ(decode(R"({"keyCode":40,"carbonModifiers":256,"character":"k","extra":1})"), (Core::GlobalShortcut{40, 256, QStringLiteral("k")}));
    EXPECT_FALSE(decode(R"({"keyCode":40,"carbonModifiers":256})"));
    EXPECT_FALSE(decode(R"({"keyCode":"40","carbonModifiers":256,"character":"k"})"));
    EXPECT_FALSE(decode(R"({"keyCode":-1,"carbonModifiers":256,"character":"k"})"));
    EXPECT_FALSE(decode(R"({"keyCode":1e12,"carbonModifiers":256,"character":"k"})"));
    EXPECT_FALSE(decode(R"({"keyCode":4.5,"carbonModifiers":256,"character":"k"})"));
}

TEST(GlobalShortcut, EqualityIncludesTheCharacter)
{
    EXPECT_NE((Core::GlobalShortcut{40, 256, QStringLiteral("k")}), (Core::GlobalShortcut{40, 256, QStringLiteral("j")}));
    const auto& candidates = Core::GlobalShortcut::commandPaletteCandidates();
    ASSERT_EQ(candidates.size(), 4);
    EXPECT_EQ(candidates[0].displayString(), QStringLiteral("Shift+Super+Space"));
    EXPECT_EQ(candidates[1].displayString(), QStringLiteral("Alt+Space"));
    EXPECT_EQ(candidates[2].displayString(), QStringLiteral("Ctrl+Alt+Space"));
    EXPECT_EQ(candidates[3].displayString(), QStringLiteral("Ctrl+Alt+Super+Space"));
}

TEST(GlobalShortcut, RecordsAKeyDownOnlyWithCommandOptionOrControl)
{
    struct Case {
        const char* name;
        Core::ShortcutKeyEvent event;
        std::optional<Core::GlobalShortcut> expected;
    } cases[] = {
        {"command", {ModifierFlags::command, 40, QStringLiteral("K")}, Core::GlobalShortcut{40, 0x0100, QStringLiteral("k")}},
        {"shift alone", {ModifierFlags::shift, 40, QStringLiteral("K")}, std::nullopt},
        {"no modifier", {0, 53, QString(QChar(27))}, std::nullopt},
        {"no characters", {ModifierFlags::control, 40, QString()}, std::nullopt},
        {"caps lock dropped", {ModifierFlags::command | ModifierFlags::capsLock, 40, QStringLiteral("k")},
         Core::GlobalShortcut{40, 0x0100, QStringLiteral("k")}},
        {"function, keypad and help dropped",
         {ModifierFlags::option | ModifierFlags::function | ModifierFlags::numericPad | ModifierFlags::help, 83,
          QStringLiteral("1")},
         Core::GlobalShortcut{83, 0x0800, QStringLiteral("1")}},
        {"all four", {ModifierFlags::control | ModifierFlags::option | ModifierFlags::shift | ModifierFlags::command, 49,
                      QStringLiteral(" ")},
         Core::GlobalShortcut{49, 0x1B00, QStringLiteral(" ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Core::GlobalShortcut::fromEvent(c.event), c.expected);
    }
}

TEST(GlobalShortcut, DesktopKeyEventsBecomeStoredKeysAndModifiers)
{
    const auto record = [](int key, Qt::KeyboardModifiers modifiers) {
        const auto event = Core::ShortcutKeyEvent::fromQt(QKeyEvent(QEvent::KeyPress, key, modifiers));
        return event ? Core::GlobalShortcut::fromEvent(*event) : std::nullopt;
    };
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<Core::GlobalShortcut> expected;
    } cases[] = {
        {"super is command", Qt::Key_K, Qt::MetaModifier, Core::GlobalShortcut{40, 0x0100, QStringLiteral("k")}},
        {"alt is option", Qt::Key_Space, Qt::AltModifier, Core::GlobalShortcut{49, 0x0800, QStringLiteral(" ")}},
        {"control and shift", Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier,
         Core::GlobalShortcut{44, 0x1200, QStringLiteral("?")}},
        {"keypad digit", Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier, Core::GlobalShortcut{83, 0x1000, QStringLiteral("1")}},
        {"digit", Qt::Key_1, Qt::ControlModifier, Core::GlobalShortcut{18, 0x1000, QStringLiteral("1")}},
        {"function key keeps a readable name", Qt::Key_F5, Qt::MetaModifier, Core::GlobalShortcut{96, 0x0100, QStringLiteral("f5")}},
        {"escape", Qt::Key_Escape, Qt::MetaModifier, Core::GlobalShortcut{53, 0x0100, QString(QChar(27))}},
        {"arrow", Qt::Key_Up, Qt::AltModifier, Core::GlobalShortcut{126, 0x0800, QStringLiteral("up")}},
        {"shift alone", Qt::Key_K, Qt::ShiftModifier, std::nullopt},
        {"key without a stored code", Qt::Key_Launch0, Qt::MetaModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record(c.key, c.modifiers), c.expected);
    }
    EXPECT_EQ(record(Qt::Key_F5, Qt::MetaModifier)->displayString(), QStringLiteral("Super+F5"));
}
