#include "Features/DiskImages/DiskImageCommands.h"
#include "Platform/Storage/Fake/FakeDiskImages.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::DiskImages;
using Platform::LoopDevice;

namespace {

const QStringList commandsTestRoots{QStringLiteral("/run/media/me"), QStringLiteral("/media/me")};

LoopDevice commandsTestLoop(const QString& object, const QString& file, std::optional<qint64> uid, QList<LoopDevice::Volume> volumes)
{
    return LoopDevice{object, file, uid, std::move(volumes)};
}

void commandsTestTouch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(DiskImageCommands, ListsOnlyThePersonsImagesWithAVolumeUnderTheMountRoots)
{
    const QList<LoopDevice> loops{
        commandsTestLoop("/l/loop0", "/home/me/Other.iso", 1001, {{"/l/loop0", {"/run/media/other/OTHER"}}}),
        commandsTestLoop("/l/loop1", "/home/me/NoOwner.iso", std::nullopt, {{"/l/loop1", {"/run/media/me/NOOWNER"}}}),
        commandsTestLoop("/l/loop2", "/home/me/Outside.img", 1000, {{"/l/loop2", {"/mnt/outside"}}}),
        commandsTestLoop("/l/loop3", "/home/me/Unmounted.img", 1000, {{"/l/loop3", {}}}),
        commandsTestLoop("/l/loop4", "/home/me/Two.img", 1000, {{"/l/loop4p1", {"/media/me/FIRST"}}, {"/l/loop4p2", {"/mnt/x", "/media/me/SECOND"}}}),
        commandsTestLoop("/l/loop5", "/home/me/Sneaky.img", 1000, {{"/l/loop5", {"/run/media/meme/X", "/run/media/me/../other/Y"}}}),
    };
    const QList<MountedImage> images = DiskImageCommands::imagesOf(loops, 1000, commandsTestRoots);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].imagePath, "/home/me/NoOwner.iso");
    EXPECT_EQ(images[1].mountPoints, (QStringList{"/media/me/FIRST", "/media/me/SECOND"}));
    EXPECT_EQ(images[1].filesystems, (QStringList{"/l/loop4p1", "/l/loop4p2"}));
    EXPECT_EQ(images[1].loops, QStringList{"/l/loop4"});
    EXPECT_EQ(images[1].name(), "FIRST");
}

TEST(DiskImageCommands, OffersTopLevelAppImagesAndPackagesButNeverLinksOrHiddenItems)
{
    QTemporaryDir volumes;
    const QString first = volumes.filePath("FIRST");
    const QString second = volumes.filePath("SECOND");
    ASSERT_TRUE(QDir().mkpath(first + "/.background") && QDir().mkpath(first + "/Nested") && QDir().mkpath(second));
    commandsTestTouch(first + "/Foo.AppImage");
    commandsTestTouch(first + "/Read Me.pdf");
    commandsTestTouch(first + "/Foo Installer.DEB");
    commandsTestTouch(first + "/.Hidden.AppImage");
    commandsTestTouch(first + "/Nested/Deep.AppImage");
    ASSERT_TRUE(QFile::link(first + "/Foo.AppImage", first + "/Bar.AppImage"));
    ASSERT_TRUE(QFile::link("/usr/share/applications", first + "/Applications"));
    commandsTestTouch(second + "/zed.appimage");

    MountedImage image;
    image.mountPoints = {first, second};
    const MountedImage filled = DiskImageCommands::contents(image);
    EXPECT_EQ(filled.apps, (QStringList{first + "/Foo.AppImage", second + "/zed.appimage"}));
    EXPECT_EQ(filled.packages, QStringList{first + "/Foo Installer.DEB"});
}

class DiskImageCommandsFake : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = folder.filePath("run/media/me");
        downloads = folder.filePath("Downloads");
        ASSERT_TRUE(QDir().mkpath(root + "/FIRST") && QDir().mkpath(root + "/SECOND") && QDir().mkpath(downloads));
        commandsTestTouch(root + "/FIRST/Demo.AppImage");
        backend.setMountRoot(root);
        backend.setUid(1000);
    }
    DiskImageCommands commands() { return DiskImageCommands(backend, {{root}, downloads, 1000}); }

    QTemporaryDir folder;
    QString root;
    QString downloads;
    Platform::Fake::FakeDiskImages backend;
};

TEST_F(DiskImageCommandsFake, AttachSetsUpALoopReadOnlyAndMountsEachVolumeInOrder)
{
    backend.setImage("/home/me/Two.img", {"FIRST", "SECOND"});
    const auto attached = commands().attach("/home/me/Two.img");
    ASSERT_TRUE(std::holds_alternative<MountedImage>(attached));
    const MountedImage& image = std::get<MountedImage>(attached);
    EXPECT_EQ(image.mountPoints, (QStringList{root + "/FIRST", root + "/SECOND"}));
    EXPECT_EQ(image.apps, QStringList{root + "/FIRST/Demo.AppImage"});
    const QString loop = "/org/freedesktop/UDisks2/block_devices/loop0";
    EXPECT_EQ(backend.calls(), (QStringList{"LoopSetup /home/me/Two.img", "GetManagedObjects", "Mount " + loop + "p1", "Mount " + loop + "p2"}));
    // Listed afterwards as the person's.
    EXPECT_EQ(commands().mounted().value(0).apps, image.apps);
}

TEST_F(DiskImageCommandsFake, AnImageThatCannotBeSetUpOrMountedIsRefusedAndLeavesNoDevice)
{
    EXPECT_EQ(std::get<InstallError>(commands().attach("/home/me/Broken.img")), InstallError::couldNotMount()) << "no file systems";
    EXPECT_TRUE(backend.calls().contains("Delete /org/freedesktop/UDisks2/block_devices/loop0"));
    backend.refuse("LoopSetup", "/home/me/Licence.img");
    EXPECT_EQ(std::get<InstallError>(commands().attach("/home/me/Licence.img")), InstallError::couldNotMount());
    EXPECT_EQ(backend.loopDevices({})->size(), 0);
}

TEST_F(DiskImageCommandsFake, AnAppImageIsItsOwnImageWithoutTheDiskService)
{
    const QString app = downloads + "/Tool.AppImage";
    commandsTestTouch(app);
    const auto attached = commands().attach(app);
    ASSERT_TRUE(std::holds_alternative<MountedImage>(attached));
    EXPECT_EQ(std::get<MountedImage>(attached).apps, QStringList{app});
    EXPECT_EQ(std::get<MountedImage>(attached).name(), "Tool");
    EXPECT_TRUE(backend.calls().isEmpty());
    // Downloads' AppImages are listed too, even when the service cannot be asked.
    backend.setLoops(std::nullopt);
    const QList<MountedImage> listed = commands().mounted();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].apps, QStringList{app});
}

TEST_F(DiskImageCommandsFake, EjectTriesEveryVolumeEvenAfterOneFails)
{
    backend.setImage("/home/me/Two.img", {"FIRST", "SECOND"});
    const MountedImage image = std::get<MountedImage>(commands().attach("/home/me/Two.img"));
    const QString loop = image.loops.value(0);
    backend.refuse("Unmount", loop + "p1");
    backend.refuse("Delete", loop);
    EXPECT_FALSE(commands().eject(image));
    EXPECT_TRUE(backend.calls().contains("Unmount " + loop + "p2"));
    EXPECT_TRUE(backend.calls().contains("Delete " + loop));

    Platform::Fake::FakeDiskImages quiet;
    EXPECT_TRUE(DiskImageCommands(quiet, {}).eject(DiskImageCommands::ofAppImage("/home/me/Tool.AppImage")));
    EXPECT_TRUE(quiet.calls().isEmpty());
}

TEST_F(DiskImageCommandsFake, ALoopTheKernelAlreadyClearedCountsAsEjected)
{
    backend.setImage("/home/me/One.img", {"FIRST"});
    const MountedImage image = std::get<MountedImage>(commands().attach("/home/me/One.img"));
    const QString loop = image.loops.value(0);
    backend.setLoops(QList<LoopDevice>{});
    backend.refuse("Delete", loop);
    EXPECT_TRUE(commands().eject(image));
}
