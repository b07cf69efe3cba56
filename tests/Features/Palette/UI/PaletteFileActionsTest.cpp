#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Features/FileOperations/FileSystem.h"
#include "Features/Palette/UI/PaletteFileActions.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Desktop/Fake/FakeFileSharing.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/Eventually.h"
#include "Support/FakeFilePicker.h"
#include "Support/FileTree.h"
#include "UI/Overlays/HUD.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The palette's file verbs with a picker the test answers, the overlay's
// lines taken as said, and a file manager that records what it shows.
struct FileActionsDesk {
    FakeFilePicker picker;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    Platform::Fake::FakeFileManager fileManager;
    Platform::Fake::FakeFileSharing sharing;
    QStringList said;
    Features::Palette::PaletteFileActions actions{{.hud = hud,
                                                   .picker = picker,
                                                   .fileManager = fileManager,
                                                   .sharing = sharing,
                                                   .fileSystem = std::make_unique<Features::FileOperations::FileSystem>()}};
    FileActionsDesk()
    {
        hud.island = [this](const QString& text, const QString& symbol, const QColor& tint) {
            said.append(text + u' ' + symbol + (tint == UI::HUD::errorTint ? QStringLiteral(" error") : QString()));
            return true;
        };
    }
};

} // namespace

TEST(PaletteFileActions, MovesAndCopiesReportOnceAndShowWhatArrived)
{
    FileTree tree;
    tree.write(QStringLiteral("a.txt"), "a");
    tree.write(QStringLiteral("b.txt"), "b");
    tree.write(QStringLiteral("c.txt"), "c");
    tree.write(QStringLiteral("Box/keep"), "");
    FileActionsDesk desk;

    // Cancelled: nothing is done or said.
    desk.actions.transfer({tree.filePath(QStringLiteral("a.txt"))}, false);
    ASSERT_EQ(desk.picker.asked.size(), 1);
    EXPECT_EQ(desk.picker.asked.first().message, QStringLiteral("Choose where to copy a.txt"));
    EXPECT_EQ(desk.picker.asked.first().acceptLabel, QStringLiteral("Copy Here"));

    desk.picker.answer = {tree.filePath(QStringLiteral("Box"))};
    desk.actions.transfer({tree.filePath(QStringLiteral("a.txt"))}, false);
    ASSERT_TRUE(eventually([&] { return !desk.said.isEmpty(); }));
    EXPECT_EQ(desk.said, QStringList{"Copied a.txt to Box doc.on.doc"});
    EXPECT_EQ(desk.fileManager.revealed, QStringList{tree.filePath(QStringLiteral("Box/a.txt"))});

    // Two of three refused: the first refusal alone is said; the one that arrived is shown.
    desk.said.clear();
    desk.fileManager.revealed.clear();
    desk.picker.answer = {tree.path()};
    desk.actions.transfer({tree.filePath(QStringLiteral("a.txt")), tree.filePath(QStringLiteral("Box/a.txt")),
                           tree.filePath(QStringLiteral("b.txt"))},
                          true);
    ASSERT_TRUE(eventually([&] { return !desk.said.isEmpty(); }));
    EXPECT_EQ(desk.said, QStringList{"a.txt: Already in that folder exclamationmark.triangle.fill error"});
    EXPECT_EQ(desk.fileManager.revealed, QStringList{tree.filePath(QStringLiteral("a 2.txt"))});
    EXPECT_EQ(desk.picker.asked.last().message, QStringLiteral("Choose where to move 3 items"));
}

TEST(PaletteFileActions, CompressingSaysSoFirstAndGetInfoSaysWhenNoFileManagerTookIt)
{
    FileTree tree;
    tree.write(QStringLiteral("Notes.txt"), "notes");
    FileActionsDesk desk;
    desk.actions.compress({tree.filePath(QStringLiteral("Notes.txt"))});
    EXPECT_EQ(desk.said.value(0), QStringLiteral("Compressing… doc.zipper"));
    ASSERT_TRUE(eventually([&] { return desk.said.size() == 2; }));
    EXPECT_EQ(desk.said.at(1), QStringLiteral("Made Notes.txt.zip doc.zipper"));
    EXPECT_TRUE(QFileInfo::exists(tree.filePath(QStringLiteral("Notes.txt.zip"))));

    desk.actions.compress({});
    ASSERT_TRUE(eventually([&] { return desk.said.size() == 4; }));
    EXPECT_EQ(desk.said.at(3), QStringLiteral("Could not compress exclamationmark.triangle.fill error"));

    desk.said.clear();
    desk.actions.getInfo({tree.filePath(QStringLiteral("Notes.txt"))});
    ASSERT_TRUE(eventually([&] { return desk.fileManager.propertiesShown().size() == 1; }));
    desk.fileManager.propertiesAnswer = false;
    desk.actions.getInfo({tree.filePath(QStringLiteral("Notes.txt"))});
    ASSERT_TRUE(eventually([&] { return !desk.said.isEmpty(); }));
    EXPECT_EQ(desk.said, QStringList{"The file manager did not open Get Info exclamationmark.triangle.fill error"});
    EXPECT_EQ(desk.fileManager.propertiesShown().size(), 2);
}

// As a zip killed midway leaves it: the hidden archive beside the files and
// its folder in the record; a file of the person's named alike stays.
TEST(PaletteFileActions, TheLaunchSweepRemovesTheHiddenArchiveAKilledZipLeft)
{
    FileTree tree;
    const QString left = QStringLiteral(".tessary-0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b.zip");
    tree.write(left, "half an archive");
    tree.write(QStringLiteral(".tessary-notes.zip"), "the person's");
    tree.write(QStringLiteral("Notes.txt"), "notes");
    const QString record = Base::ApplicationSupport::directory() + QStringLiteral("/archive-temporaries.json");
    ASSERT_TRUE(Base::AtomicFile::write(record, "[\"" + QFile::encodeName(tree.path()) + "\"]"));

    FileActionsDesk desk;
    desk.actions.sweepLeftArchives();
    ASSERT_TRUE(eventually([&] { return !QFileInfo::exists(tree.filePath(left)); }));
    EXPECT_TRUE(QFileInfo::exists(tree.filePath(QStringLiteral(".tessary-notes.zip"))));
    EXPECT_TRUE(QFileInfo::exists(tree.filePath(QStringLiteral("Notes.txt"))));
    // The record is cleared after the files go, on the same queue.
    EXPECT_TRUE(eventually([&] {
        QFile cleared(record);
        return cleared.open(QIODevice::ReadOnly) && cleared.readAll() == "[]";
    }));
}
