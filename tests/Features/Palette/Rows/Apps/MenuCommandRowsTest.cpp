#include "Features/Palette/Rows/Apps/MenuCommandRows.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Rows/Apps/MenuCommandSource.h"
#include "Platform/Desktop/Fake/FakeApplicationMenus.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Menus/MenuReader.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::MenuCommandRows;
using Platform::Fake::FakeMenuElement;

namespace {

// A writer's menus: "Save" twice under different menus, a disabled
// "Paste", and a submenu.
struct WriterMenus {
    std::shared_ptr<FakeMenuElement> save = FakeMenuElement::command("Save");
    std::shared_ptr<FakeMenuElement> exportSave = FakeMenuElement::command("Save");
    std::shared_ptr<FakeMenuElement> paste = FakeMenuElement::command("Paste");
    Platform::Fake::FakeApplicationMenus menus;

    WriterMenus()
    {
        save->characterValue = QStringLiteral("s");
        save->modifiersValue = 0;
        paste->enabledValue = false;
        menus.bars.insert(42, {FakeMenuElement::menu("File", {save, FakeMenuElement::menu("Export", {exportSave})}),
                               FakeMenuElement::menu("Edit", {paste})});
    }
};

} // namespace

TEST(MenuCommandRows, OneRowPerCommandFoundByItsMenusAndPressedWhenRun)
{
    WriterMenus writer;
    const auto commands = Shell::MenuReader::commands(writer.menus, 42, std::chrono::seconds(1));
    std::vector<std::shared_ptr<Platform::MenuElement>> pressed;
    const auto rows = MenuCommandRows::rows(commands, QStringLiteral("Writer"), QStringLiteral("org.example.Writer"),
                                            [&](const auto& element) { pressed.push_back(element); });
    const struct {
        const char* id;
        const char* title;
        const char* subtitle;
        QStringList keywords;
        std::optional<QString> requirement;
    } expected[] = {
        {"menu.org.example.Writer.0.File/Save", "Save", "Writer › File   Super+S", {"file"}, std::nullopt},
        {"menu.org.example.Writer.1.File/Export/Save", "Save", "Writer › File › Export", {"file", "export"},
         std::nullopt},
        {"menu.org.example.Writer.2.Edit/Paste", "Paste", "Writer › Edit", {"edit"},
         QStringLiteral("Not available right now")},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Action& row = rows.at(i);
        EXPECT_EQ(row.id(), QString::fromUtf8(expected[i].id));
        EXPECT_EQ(row.title(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(row.subtitle(), QString::fromUtf8(expected[i].subtitle));
        EXPECT_EQ(row.keywords(), expected[i].keywords);
        EXPECT_EQ(row.requirement(), expected[i].requirement);
        EXPECT_EQ(row.symbol(), QStringLiteral("filemenu.and.selection"));
        EXPECT_EQ(row.group(), QStringLiteral("Menu"));
        EXPECT_EQ(row.scoreOffset(), -20);
        EXPECT_TRUE(row.needsFrontmostApp());
        EXPECT_TRUE(row.isSearchOnly());
        EXPECT_FALSE(row.remembers());
    }
    rows.at(1).run()();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed.front(), writer.exportSave);
}

TEST(MenuCommandSource, TheFrontAppsMenusJoinTheOpeningAndShowOnlyForAQuery)
{
    WriterMenus writer;
    Features::Palette::MenuCommandSource source(writer.menus);
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    Features::Palette::ActionCatalogue catalogue;
    catalogue.add(source);
    catalogue.install(model);
    model.reload({});

    // Without a process there is nothing to read.
    catalogue.loadLateRows({.generation = model.openGeneration(), .appName = QStringLiteral("Writer")}, model);
    catalogue.loadLateRows({.generation = model.openGeneration(),
                            .appName = QStringLiteral("Writer"),
                            .appID = QStringLiteral("org.example.Writer"),
                            .appProcessId = 42},
                           model);
    ASSERT_TRUE(eventually([&] { return model.actions().size() == 3; }));
    EXPECT_TRUE(model.results().isEmpty()) << "menu rows stay hidden while nothing is typed";

    model.setQuery(QStringLiteral("export"));
    ASSERT_FALSE(model.results().isEmpty());
    EXPECT_EQ(model.results().first().id(), QStringLiteral("menu.org.example.Writer.1.File/Export/Save"));

    model.results().first().run()();
    ASSERT_TRUE(eventually([&] { return writer.exportSave->presses.load() == 1; }));
    EXPECT_EQ(writer.save->presses.load(), 0);
}
