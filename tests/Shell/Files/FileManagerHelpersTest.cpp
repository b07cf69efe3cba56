#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Desktop/Files/LinuxFileManager.h"
#include "Shell/Files/FileManagerHelpers.h"
#include "Shell/Files/FileManagerRenamePlan.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ImageBytes.h"
#include "Support/QtPrinters.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using Platform::FileManagerFolder;
using Platform::FileManagerSelection;
using Shell::FileManagerHelpers;
using Shell::FileManagerRenamePlan;

namespace {

QByteArray tiffImage()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return encodedImage(image, "tiff");
}

FileManagerSelection files(QStringList paths)
{
    return {FileManagerSelection::Kind::files, std::move(paths)};
}

// What reached the person, in order.
struct Screen {
    QStringList messages;
    QStringList errors;
    QStringList permissionOffers;
    QStringList renameFields;
    std::function<void(const QString&)> renamed;

    FileManagerHelpers::Presenter presenter()
    {
        return {
            [this](const QString& text, const QString& symbol, bool isError) {
                messages.append(text);
                if (isError) {
                    EXPECT_EQ(symbol, "exclamationmark.triangle.fill");
                    errors.append(text);
                }
            },
            [this](const QString& sentence) { permissionOffers.append(sentence); },
            [this](const QString& path, std::function<void(const QString&)> onRenamed) {
                renameFields.append(path);
                renamed = std::move(onRenamed);
            },
        };
    }
    int outcomes() const { return int(messages.size() + permissionOffers.size() + renameFields.size()); }
};

class FileManagerHelpersTest : public ::testing::Test {
protected:
    Platform::Fake::FakeFileManager fileManager;
    Platform::Fake::FakePasteboard pasteboard;
    Screen screen;
    FileManagerHelpers helpers{fileManager, pasteboard, screen.presenter()};
};

} // namespace

TEST(FileManagerRenamePlan, MapsEverySelectionToAPlan)
{
    using Kind = FileManagerSelection::Kind;
    const struct {
        FileManagerSelection selection;
        FileManagerRenamePlan plan;
    } cases[] = {
        {files({"/home/a/report.pdf"}), FileManagerRenamePlan::rename("/home/a/report.pdf")},
        {files({"/a", "/b", "/c"}), FileManagerRenamePlan::refuse("3 items are selected. Renaming several at once is the file manager's own: File, Rename.")},
        {{Kind::text, {}}, FileManagerRenamePlan::refuse("Select a file or folder in the file manager to rename it.")},
        {{Kind::link, {}}, FileManagerRenamePlan::refuse("Select a file or folder in the file manager to rename it.")},
        {{Kind::nothingSelected, {}}, FileManagerRenamePlan::refuse("Nothing is selected in the file manager.")},
        {{Kind::needsPermission, {}}, FileManagerRenamePlan::needsPermission()},
        {{Kind::failed, {}}, FileManagerRenamePlan::refuse("The file manager did not say what is selected.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileManagerRenamePlan::from(c.selection), c.plan) << c.plan.value.toStdString();
}

TEST_F(FileManagerHelpersTest, AFileManagerThatCannotTellSaysSoInOneSentenceAndAsksNothing)
{
    fileManager.unavailable = QStringLiteral("This desktop's file manager does not tell.");
    pasteboard.setData("image/tiff", tiffImage());
    helpers.renameSelection();
    helpers.pasteImageIntoFileManager();
    EXPECT_EQ(screen.errors, QStringList({"This desktop's file manager does not tell.", "This desktop's file manager does not tell."}));
    EXPECT_EQ(helpers.generation(), 0);
    EXPECT_EQ(fileManager.selectionReads, 0);
}

TEST_F(FileManagerHelpersTest, SaysWhenTheFileManagerIsNotInFrontOrTheClipboardHasNoImage)
{
    helpers.pasteImageIntoFileManager();
    fileManager.inFront = false;
    helpers.renameSelection();
    pasteboard.setData("image/png", "png bytes");
    helpers.pasteImageIntoFileManager();
    EXPECT_EQ(screen.errors, QStringList({
                                 "There is no image on the clipboard to paste",
                                 "Rename works on the file manager's selection, and the file manager is not in front",
                                 "Paste as PNG writes into the front file manager window, and the file manager is not in front",
                             }));
    EXPECT_EQ(helpers.generation(), 0);
}

TEST_F(FileManagerHelpersTest, RenamesTheOneSelectedItemThroughTheRenameField)
{
    fileManager.setSelections({files({"/home/a/report.pdf"})});
    helpers.renameSelection();
    ASSERT_TRUE(eventually([&] { return screen.outcomes() > 0; }));
    EXPECT_EQ(screen.renameFields, QStringList{"/home/a/report.pdf"});

    screen.renamed("/home/a/summary.pdf");
    EXPECT_EQ(screen.messages, QStringList{"Renamed to summary.pdf"});
    EXPECT_TRUE(screen.errors.isEmpty());
}

TEST_F(FileManagerHelpersTest, OffersThePermissionWhenTheFileManagerRefuses)
{
    fileManager.setSelections({{FileManagerSelection::Kind::needsPermission, {}}});
    helpers.renameSelection();
    ASSERT_TRUE(eventually([&] { return screen.outcomes() > 0; }));
    EXPECT_EQ(screen.permissionOffers, QStringList{"Tessary needs permission to control the file manager for this."});
    EXPECT_TRUE(screen.messages.isEmpty());
}

TEST_F(FileManagerHelpersTest, OnlyTheLatestRequestReachesTheScreen)
{
    fileManager.setSelections({files({"/first"}), files({"/second"})});
    helpers.renameSelection();
    helpers.renameSelection();
    ASSERT_TRUE(eventually([&] { return screen.outcomes() > 0; }));
    EXPECT_EQ(screen.renameFields, QStringList{"/second"});

    // A paste overtakes a rename just the same, and an overtaken paste is silent.
    FileTree folder;
    fileManager.setFrontFolder({FileManagerFolder::Kind::folder, folder.path()});
    pasteboard.setData("image/tiff", tiffImage());
    helpers.renameSelection();
    helpers.pasteImageIntoFileManager();
    helpers.pasteImageIntoFileManager();
    ASSERT_TRUE(eventually([&] { return fileManager.revealed.size() == 1; }));
    EXPECT_EQ(screen.renameFields.size(), 1);
    EXPECT_TRUE(screen.messages.isEmpty());
    EXPECT_EQ(helpers.generation(), 5);
}

TEST_F(FileManagerHelpersTest, PastesATiffClipboardAsAPngFileAndRevealsIt)
{
    FileTree folder;
    fileManager.setFrontFolder({FileManagerFolder::Kind::folder, folder.path()});
    pasteboard.setData("image/tiff", tiffImage());
    EXPECT_TRUE(helpers.clipboardHasImage());
    helpers.pasteImageIntoFileManager();
    ASSERT_TRUE(eventually([&] { return !fileManager.revealed.isEmpty(); }));
    const QString written = fileManager.revealed.first();
    EXPECT_EQ(QFileInfo(written).absolutePath(), folder.path());
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith("Pasted image "));
    EXPECT_EQ(QImage(written).size(), QSize(4, 4));
    EXPECT_EQ(screen.outcomes(), 0);
}

TEST_F(FileManagerHelpersTest, SaysWhyAPasteFailed)
{
    FileTree folder;
    pasteboard.setData("image/png", "not an image");
    fileManager.setFrontFolder({FileManagerFolder::Kind::folder, folder.path()});
    helpers.pasteImageIntoFileManager();
    ASSERT_TRUE(eventually([&] { return screen.outcomes() > 0; }));
    EXPECT_EQ(screen.errors, QStringList{"That image could not be read from the clipboard"});

    pasteboard.setData("image/png", {});
    pasteboard.setData("image/tiff", tiffImage());
    const struct {
        FileManagerFolder location;
        QStringList errors;
        QStringList offers;
    } folderCases[] = {
        {{FileManagerFolder::Kind::needsPermission, {}}, {}, {"Tessary needs permission to control the file manager for this."}},
        {{FileManagerFolder::Kind::failed, {}}, {"The file manager did not say which folder is in front"}, {}},
        {{FileManagerFolder::Kind::folder, "Desktop"}, {"The file manager did not say which folder is in front"}, {}},
        {{FileManagerFolder::Kind::folder, folder.filePath("missing")}, {"The file manager did not say which folder is in front"}, {}},
    };
    for (const auto& c : folderCases) {
        Screen record;
        FileManagerHelpers fresh(fileManager, pasteboard, record.presenter());
        fileManager.setFrontFolder(c.location);
        fresh.pasteImageIntoFileManager();
        ASSERT_TRUE(eventually([&] { return record.outcomes() > 0; })) << c.location.path.toStdString();
        EXPECT_EQ(record.errors, c.errors) << c.location.path.toStdString();
        EXPECT_EQ(record.permissionOffers, c.offers) << c.location.path.toStdString();
    }
    EXPECT_TRUE(fileManager.revealed.isEmpty());
}

TEST(FileManagerHelpersOnLinux, SayInOneSentenceThatTheFileManagerCannotBeAsked)
{
    Platform::Linux::LinuxFileManager fileManager;
    Platform::Fake::FakePasteboard pasteboard;
    pasteboard.setData("image/png", "png bytes");
    Screen screen;
    FileManagerHelpers helpers(fileManager, pasteboard, screen.presenter());
    helpers.renameSelection();
    helpers.pasteImageIntoFileManager();
    const QString sentence =
        "This desktop's file manager does not tell other applications what is selected or which folder is open.";
    EXPECT_EQ(screen.errors, QStringList({sentence, sentence}));
    EXPECT_EQ(helpers.generation(), 0);
}
