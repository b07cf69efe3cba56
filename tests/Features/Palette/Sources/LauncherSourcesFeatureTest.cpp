#include "Features/Palette/Sources/LauncherSourcesFeature.h"

#include "Features/Palette/Sources/AppIndex.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

TEST(LauncherSourcesFeature, PrewarmsTheAppIndexAtItsLaunchStep)
{
    FileTree tree;
    tree.write("applications/alpha.desktop", "[Desktop Entry]\n");
    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders({tree.filePath("applications")});
    Features::Palette::AppIndex index(catalogue);
    Shell::Contributions contributions;
    Features::Palette::LauncherSourcesFeature::registerWith(contributions, index);

    ASSERT_EQ(contributions.launchSteps().size(), 1);
    const Shell::Contributions::Launch& step = contributions.launchSteps().first();
    EXPECT_EQ(step.step, Shell::LaunchStep::prewarmAppIndexAndDictionary);
    step.run();
    EXPECT_TRUE(eventually([&] { return index.hasList(); }));
}
