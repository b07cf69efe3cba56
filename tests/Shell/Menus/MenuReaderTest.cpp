#include "Platform/Desktop/Fake/FakeApplicationMenus.h"
#include "Shell/Menus/MenuReader.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Platform::Fake::FakeApplicationMenus;
using Platform::Fake::FakeMenuElement;
using Shell::MenuCommand;
using Shell::MenuReader;
using namespace std::chrono_literals;

namespace {

constexpr qint64 editorProcess = 4242;

std::shared_ptr<FakeMenuElement> command(const QString& title, std::optional<QString> character = {},
                                         std::optional<int> modifiers = {})
{
    auto item = FakeMenuElement::command(title);
    item->characterValue = std::move(character);
    item->modifiersValue = modifiers;
    return item;
}

QStringList titles(const QList<MenuCommand>& commands)
{
    QStringList list;
    for (const MenuCommand& command : commands)
        list.append(command.path.join(u'>') + u'>' + command.title);
    return list;
}

QList<MenuCommand> read(FakeApplicationMenus& menus)
{
    return MenuReader::commands(menus, editorProcess, 2500ms);
}

} // namespace

TEST(MenuReader, KnowsADestructiveTitleByItsFirstWords)
{
    const struct {
        const char* title;
        bool destructive;
    } cases[] = {
        {"Delete", true},          {"Delete Selected Rows", true}, {"Empty Trash…", true},
        {"Quit", true},            {"QUIT EDITOR", true},          {"Clear...", true},
        {"Close All", true},       {"Move to Bin", true},          {"Wipe", true},
        {"Deleted Items", false},  {"Clearance Sale", false},      {"Close Window", false},
        {"Undo Delete", false},    {"Forceful", false},            {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuReader::isDestructive(c.title), c.destructive) << c.title;
    EXPECT_EQ(MenuReader::destructiveWords().size(), 20);
}

TEST(MenuReader, WritesShortcutsWithModifierGlyphs)
{
    const struct {
        std::optional<QString> character;
        std::optional<int> modifiers;
        std::optional<QString> text;
    } cases[] = {
        {"s", std::nullopt, "Super+S"}, {"s", 0, "Super+S"},   {"s", 1, "Shift+Super+S"},
        {"s", 8, "S"},             {"s", 12, "Ctrl+S"},  {"z", 7, "Ctrl+Alt+Shift+Super+Z"},
        {"", 0, std::nullopt},     {std::nullopt, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuReader::shortcutText(c.character, c.modifiers), c.text) << c.character.value_or("<none>").toStdString();
}

TEST(MenuReader, ListsCommandsDepthFirstWithTheirMenusAndLeavesOutDestructiveOnes)
{
    FakeApplicationMenus menus;
    auto openRecent = FakeMenuElement::menu("Open Recent", {command("notes.txt"), command("Clear Menu")});
    auto clearHistory = FakeMenuElement::menu("Clear History", {command("Last Hour")});
    auto greyed = command("Print");
    greyed->enabledValue = false;
    auto unreadable = command("Save", "s", 0);
    unreadable->enabledValue = std::nullopt;
    menus.bars[editorProcess] = {
        FakeMenuElement::menu("File", {command(" \tNew\t ", "n", 0), openRecent, command(""), unreadable, greyed,
                                       command("Close Window", "w", 0), command("Clear"), command("Quit", "q", 0)}),
        FakeMenuElement::menu("", {command("Hidden")}),
        FakeMenuElement::menu("History", {clearHistory, command("Show All History", "y", 1)}),
    };

    const QList<MenuCommand> commands = read(menus);
    EXPECT_EQ(titles(commands), QStringList({"File>New", "File>Open Recent>notes.txt", "File>Save",
                                             "File>Print", "File>Close Window",
                                             "History>Show All History"}));
    EXPECT_EQ(commands[0].shortcut, "Super+N");
    EXPECT_EQ(commands[5].shortcut, "Shift+Super+Y");
    EXPECT_FALSE(commands[1].shortcut);
    EXPECT_TRUE(commands[2].isEnabled); // unreadable counts as enabled
    EXPECT_FALSE(commands[3].isEnabled);
    EXPECT_EQ(clearHistory->childrenReads, 0);
    EXPECT_EQ(commands[0].element.get(), menus.bars[editorProcess][0]->children()->at(0).get());
}

TEST(MenuReader, AnApplicationWithoutReadableMenusGivesNothing)
{
    FakeApplicationMenus menus;
    EXPECT_TRUE(read(menus).isEmpty());
    menus.bars[editorProcess] = {};
    EXPECT_TRUE(read(menus).isEmpty());
    // A menu that cannot be read is skipped like an empty one.
    auto broken = FakeMenuElement::menu("Edit", {});
    broken->childrenValue = std::nullopt;
    auto untitled = command("Nothing");
    untitled->titleValue = std::nullopt;
    menus.bars[editorProcess] = {broken, FakeMenuElement::menu("View", {untitled, command("Zoom")})};
    EXPECT_EQ(titles(read(menus)), QStringList{"View>Zoom"});
}

TEST(MenuReader, FollowsMenusOnlyWhileThePathHoldsAtMostSixTitles)
{
    // Top > 1 > 2 > ...: the items of menu 5 have six titles above them, those
    // of menu 6 seven, so they are not read.
    std::shared_ptr<FakeMenuElement> deepest = FakeMenuElement::menu("7", {command("too deep")});
    std::shared_ptr<FakeMenuElement> level = deepest;
    for (int depth = 6; depth >= 1; --depth)
        level = FakeMenuElement::menu(QString::number(depth), {command(QStringLiteral("at %1").arg(depth)), level});
    FakeApplicationMenus menus;
    menus.bars[editorProcess] = {FakeMenuElement::menu("Top", {level})};
    const QStringList read = titles(MenuReader::commands(menus, editorProcess, 2500ms));
    EXPECT_EQ(read.size(), 5);
    EXPECT_EQ(read.last(), "Top>1>2>3>4>5>at 5");
    EXPECT_EQ(deepest->childrenReads, 0);
}

TEST(MenuReader, StopsAtThreeThousandCommandsWithoutReadingFurtherMenus)
{
    Platform::MenuElements many;
    for (int i = 0; i < 2990; ++i)
        many.append(command(QStringLiteral("Bookmark %1").arg(i)));
    Platform::MenuElements more;
    for (int i = 0; i < 20; ++i)
        more.append(command(QStringLiteral("Visit %1").arg(i)));
    auto third = FakeMenuElement::menu("Window", {command("Minimise")});
    FakeApplicationMenus menus;
    menus.bars[editorProcess] = {FakeMenuElement::menu("Bookmarks", many), FakeMenuElement::menu("History", more), third};
    const QList<MenuCommand> commands = read(menus);
    EXPECT_EQ(commands.size(), 3000);
    EXPECT_EQ(commands.last().title, "Visit 9");
    EXPECT_EQ(third->childrenReads, 0);
}

TEST(MenuReader, GivesWhatItHasWhenTheDeadlinePasses)
{
    Platform::MenuElements items;
    for (int i = 0; i < 50; ++i)
        items.append(command(QStringLiteral("Item %1").arg(i)));
    FakeApplicationMenus menus;
    menus.bars[editorProcess] = {FakeMenuElement::menu("Slow", items), FakeMenuElement::menu("Never", {command("Late")})};
    // Every look at the clock finds 100 ms gone.
    auto now = std::chrono::steady_clock::time_point{};
    const MenuReader::Clock clock = [&now] { return now += 100ms; };
    const QList<MenuCommand> commands = MenuReader::commands(menus, editorProcess, 2500ms, clock);
    EXPECT_EQ(commands.size(), 25);
    EXPECT_EQ(commands.last().title, "Item 24");
}
