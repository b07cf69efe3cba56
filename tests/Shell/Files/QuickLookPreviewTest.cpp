#include "Platform/Desktop/Fake/FakeFilePreviewer.h"
#include "Shell/Files/QuickLookPreview.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(QuickLookPreview, ShowsOnlyTheLatestOfQuickRequests)
{
    FileTree tree;
    tree.write("a.png", "a");
    tree.write("b.png", "b");
    Platform::Fake::FakeFilePreviewer previewer;
    Shell::QuickLookPreview preview(previewer);
    QSignalSpy previewed(&preview, &Shell::QuickLookPreview::previewed);

    preview.show(tree.filePath("a.png"));
    ASSERT_TRUE(eventually([&] { return previewed.size() == 1; }));

    preview.show(tree.filePath("missing.png"));
    preview.show(tree.filePath("b.png"));
    preview.show(tree.filePath("a.png"));
    ASSERT_TRUE(eventually([&] { return previewed.size() == 2; }));
    EXPECT_EQ(previewer.previewed, QStringList({tree.filePath("a.png"), tree.filePath("a.png")}));
    preview.show(tree.filePath("missing.png"));
    preview.show(tree.filePath("b.png"));
    ASSERT_TRUE(eventually([&] { return previewed.size() == 3; }));
    EXPECT_EQ(previewer.previewed.last(), tree.filePath("b.png"));
    EXPECT_EQ(preview.path(), tree.filePath("b.png"));
}
