#include "Features/Storage/Space/SpaceStaging.h"

#include "Features/Storage/Stage/CleanupRules.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace Features::Storage;
using Safety = ReclaimableItem::Safety;

TEST(SpaceStaging, StagesEachKindWithItsSafetyCategoryAndExplanation)
{
    struct Case {
        FolderKind kind;
        bool isDirectory;
        Safety safety;
        QString category;
        QString explanation;
    };
    const QList<Case> cases{
        {FolderKind::cache, true, Safety::redownloads, "Caches",
            "A cache, chosen from the space map. The tool that made it fills it again, downloading what it needs."},
        {FolderKind::build, true, Safety::regenerates, "Build output",
            "Build output, chosen from the space map. The next build makes it again."},
        {FolderKind::aiModels, true, Safety::redownloads, "AI models",
            "Downloaded models, chosen from the space map. Each one has to be downloaded again before it can be used."},
        {FolderKind::other, true, Safety::losesState, "Folder",
            "Chosen from the space map. Nothing brings this back but the Trash or a backup."},
        {FolderKind::other, false, Safety::losesState, "File",
            "Chosen from the space map. Nothing brings this back but the Trash or a backup."},
    };
    for (const Case& test : cases) {
        const FolderItem child{"/h/thing", test.isDirectory, 4096, 100, 3, std::nullopt, test.kind};
        const StagedItem expected{"/h/thing", "Space map", 4096, test.safety, test.explanation, test.category};
        EXPECT_EQ(SpaceStaging::staged(child), expected) << test.category.toStdString();
    }
}

TEST(SpaceStaging, MayStageWhatTheRulesAllowAfterResolvingLinks)
{
    FileTree tree;
    tree.write("home/Documents/report", "x");
    tree.write("home/projects/build/out", "x");
    tree.write("outside/file", "x");
    tree.link("home/sneaky", tree.filePath("outside/file"));
    const QString home = QFileInfo(tree.filePath("home")).canonicalFilePath();
    const CleanupRules rules(home, {home + "/Documents"}, {}, {});
    const auto child = [&](const QString& relative) {
        return FolderItem{home + u'/' + relative, true, 1, std::nullopt, 1, std::nullopt, FolderKind::other};
    };
    EXPECT_TRUE(SpaceStaging::mayStage(child("projects/build"), rules));
    EXPECT_TRUE(SpaceStaging::mayStage(child("Documents/report"), rules));
    EXPECT_FALSE(SpaceStaging::mayStage(child("Documents"), rules));
    EXPECT_FALSE(SpaceStaging::mayStage(child("sneaky"), rules));
    EXPECT_FALSE(SpaceStaging::mayStage(FolderItem{home, true, 1, std::nullopt, 1, std::nullopt, FolderKind::other}, rules));
}
