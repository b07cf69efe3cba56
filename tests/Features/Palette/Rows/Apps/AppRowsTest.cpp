#include "Features/Palette/Rows/Apps/AppRows.h"
#include "Features/Palette/Rows/Apps/AppsPaletteSource.h"
#include "Core/Applications/AppIndex.h"

#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

using Shell::Action;
using Core::AppIndex;
using Features::Palette::AppRows;
using Features::Palette::AppsPaletteSource;
using Core::LaunchableApp;

namespace {

const LaunchableApp editorEntry{QStringLiteral("Text Editor"), QStringLiteral("org.gnome.TextEditor"),
                           QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"))};
const LaunchableApp toolEntry{QStringLiteral("Tool"), std::nullopt,
                         QUrl::fromLocalFile(QStringLiteral("/opt/tool/tool.desktop"))};

} // namespace

TEST(AppRows, EachAppIsASearchOnlyRowThatOpensIt)
{
    QList<LaunchableApp> opened;
    QStringList revealed;
    const AppRows::Hooks hooks{[&opened](const LaunchableApp& app) { opened.append(app); },
                               [&revealed](const QString& path) { revealed.append(path); }};
    const QList<Action> rows = AppRows::build({editorEntry, toolEntry}, {QStringLiteral("org.gnome.TextEditor"),
                                                               QStringLiteral("tool")}, hooks);
    ASSERT_EQ(rows.size(), 2);
    const Action& running = rows[0];
    EXPECT_EQ(running.id(), "app.org.gnome.TextEditor");
    EXPECT_EQ(running.title(), "Text Editor");
    EXPECT_EQ(running.subtitle(), "Running");
    EXPECT_EQ(running.symbol(), "app");
    EXPECT_EQ(running.group(), "Applications");
    EXPECT_EQ(running.iconPath(), "/usr/share/applications/org.gnome.TextEditor.desktop");
    EXPECT_TRUE(running.keywords().isEmpty());
    EXPECT_TRUE(running.isSearchOnly());
    EXPECT_EQ(running.scoreOffset(), 50);
    ASSERT_TRUE(running.alternate());
    EXPECT_EQ(running.alternate()->title, "Reveal in the file manager");
    EXPECT_EQ(running.alternate()->symbol, "arrow.right.circle");

    // Without an id the entry's path names the row, and it is never "Running".
    EXPECT_EQ(rows[1].id(), "app./opt/tool/tool.desktop");
    EXPECT_EQ(rows[1].subtitle(), std::nullopt);

    running.run()();
    running.alternate()->run();
    EXPECT_EQ(opened, QList<LaunchableApp>{editorEntry});
    EXPECT_EQ(revealed, QStringList{"/usr/share/applications/org.gnome.TextEditor.desktop"});
}

TEST(AppsPaletteSource, KeepsItsRowsUntilTheAppsOrTheRunningOnesChange)
{
    FileTree tree;
    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders({tree.filePath(QStringLiteral("applications"))});
    tree.write(QStringLiteral("applications/org.gnome.TextEditor.desktop"), "[Desktop Entry]\n");
    catalogue.setName(tree.filePath(QStringLiteral("applications/org.gnome.TextEditor.desktop")),
                      QStringLiteral("Text Editor"));
    AppIndex index(catalogue);
    index.prewarm();
    ASSERT_TRUE(eventually([&] { return index.hasList(); }));
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFileManager fileManager;
    AppsPaletteSource source(index, running, fileManager);
    EXPECT_TRUE(running.watching);

    const auto fresh = [&] {
        QSet<QString> ids;
        for (const Platform::RunningApplication& app : running.applications())
            ids.insert(app.identifier.value_or(QString()));
        return AppRows::build(index.apps(), ids, {});
    };
    const QList<Action> first = source.rows({});
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first, fresh());
    EXPECT_EQ(source.rows({}), first);

    running.setApplications({{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), 7, {}, {70}, true}});
    const QList<Action> whileRunning = source.rows({});
    EXPECT_EQ(whileRunning.first().subtitle(), "Running");
    EXPECT_EQ(whileRunning, fresh());

    whileRunning.first().run()();
    EXPECT_EQ(catalogue.launched(), QStringList{tree.filePath(QStringLiteral("applications/org.gnome.TextEditor.desktop"))});
    whileRunning.first().alternate()->run();
    EXPECT_EQ(fileManager.revealed, catalogue.launched());
}
