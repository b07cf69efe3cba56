#include "Features/Uninstaller/InstalledAppReader.h"

#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "UninstallerFixtureHome.h"
#include "Support/ElfImages.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

namespace {

const InstalledApp* findApp(const QList<InstalledApp>& apps, const QString& id)
{
    for (const InstalledApp& app : apps) {
        if (app.desktopID == id)
            return &app;
    }
    return nullptr;
}

} // namespace

TEST(InstalledAppReader, ListsEntriesAppImagesAndPackagedAppsWithTheirFacts)
{
    if (!UninstallerFixtureHome::hasSquashfsTools())
        GTEST_SKIP() << "mksquashfs and unsquashfs are not installed";
    UninstallerFixtureHome fixture;
    ASSERT_TRUE(fixture.isValid());
    ASSERT_TRUE(fixture.addAppImage(QStringLiteral("Demo.AppImage"), QStringLiteral("org.example.Demo"),
        "[Desktop Entry]\nName=Demo\nExec=demo\nStartupWMClass=DemoWin\nX-AppImage-Version=4.5\n"));
    const QString demo = fixture.appImageFolder() + QStringLiteral("/Demo.AppImage");
    // The entry an integration tool wrote for it is folded into it.
    ASSERT_TRUE(fixture.write(QStringLiteral("home/.local/share/applications/appimage-demo.desktop"),
        "[Desktop Entry]\nName=Demo\nExec=" + demo.toUtf8() + " %U\n"));
    // Not an AppImage at all, and one whose entry points out of its image.
    ASSERT_TRUE(fixture.write(QStringLiteral("home/Applications/Plain.AppImage"), "just bytes"));

    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders(fixture.entryFolders());
    catalogue.setName(fixture.path(QStringLiteral("home/.local/share/applications/org.example.Notes.desktop")), QStringLiteral("Notes"));
    catalogue.setName(fixture.path(QStringLiteral("usr/share/applications/editor.desktop")), QStringLiteral("Editor"));
    catalogue.setName(fixture.path(QStringLiteral("var/lib/flatpak/exports/share/applications/org.example.Flat.desktop")), QStringLiteral("Flat"));
    InstalledAppReader reader(catalogue, fixture.commands(), fixture.appImageFolder());
    const InstalledAppReader::Reading reading = reader.read();

    QStringList names;
    for (const InstalledApp& app : reading.apps)
        names.append(app.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Demo"), QStringLiteral("Editor"),
                         QStringLiteral("Flat"), QStringLiteral("Notes")}));

    const InstalledApp* image = findApp(reading.apps, QStringLiteral("org.example.Demo"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->owner, AppOwner::appImage);
    EXPECT_EQ(image->path, demo);
    EXPECT_EQ(image->windowClass, QStringLiteral("DemoWin"));
    EXPECT_EQ(image->companions,
        QList<AppLeftover>{AppLeftover::at(fixture.path(QStringLiteral("home/.local/share/applications/appimage-demo.desktop")),
            AppLeftover::Kind::menuEntry)});
    EXPECT_EQ(reading.facts.versions.value(demo), QStringLiteral("4.5"));

    const InstalledApp* notes = findApp(reading.apps, QStringLiteral("org.example.Notes"));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->owner, AppOwner::ownEntry);
    EXPECT_EQ(notes->windowClass, QStringLiteral("NotesWin"));
    EXPECT_EQ(notes->program, QStringLiteral("notes"));

    const InstalledApp* editor = findApp(reading.apps, QStringLiteral("editor"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->owner, AppOwner::package);
    EXPECT_EQ(reading.facts.bundleBytes.value(editor->path), 2048 * 1024);
    EXPECT_EQ(reading.facts.versions.value(editor->path), QStringLiteral("3.1-2"));

    const InstalledApp* flat = findApp(reading.apps, QStringLiteral("org.example.Flat"));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->owner, AppOwner::flatpak);
    EXPECT_EQ(flat->path, fixture.path(QStringLiteral("var/lib/flatpak/app/org.example.Flat")));
    EXPECT_EQ(reading.facts.versions.value(flat->path), QStringLiteral("1.2.3"));

    EXPECT_FALSE(findApp(reading.apps, QStringLiteral("core-tool"))) << "a required package's app is never listed";
}

TEST(InstalledAppReader, AnAppImageEntryLinkingOutOfItsImageIsNotRead)
{
    if (!UninstallerFixtureHome::hasSquashfsTools())
        GTEST_SKIP() << "mksquashfs and unsquashfs are not installed";
    UninstallerFixtureHome fixture;
    ASSERT_TRUE(fixture.isValid());
    ASSERT_TRUE(fixture.write(QStringLiteral("images/Out.AppImage/usr/x"), "x"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../etc/passwd"), fixture.path(QStringLiteral("images/Out.AppImage/org.example.Out.desktop"))));
    ASSERT_TRUE(fixture.packAppImage(QStringLiteral("Out.AppImage")));
    Core::AppImageFile file;
    EXPECT_FALSE(file.read(fixture.appImageFolder() + QStringLiteral("/Out.AppImage")));
    EXPECT_FALSE(file.read(fixture.path(QStringLiteral("home/Applications/Missing.AppImage"))));
    ASSERT_TRUE(fixture.addAppImage(QStringLiteral("Good.AppImage"), QStringLiteral("org.example.Good"), "[Desktop Entry]\nName=Good\n"));
    const auto good = file.read(fixture.appImageFolder() + QStringLiteral("/Good.AppImage"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->id, QStringLiteral("org.example.Good"));
    EXPECT_EQ(good->keys.name, QStringLiteral("Good"));
    EXPECT_TRUE(good->icon.isEmpty());
    EXPECT_TRUE(good->updateInformation.isEmpty());
}

TEST(InstalledAppReader, AnAppImagesPictureAndUpdateInformationAreReadFromItsFile)
{
    if (!UninstallerFixtureHome::hasSquashfsTools())
        GTEST_SKIP() << "mksquashfs and unsquashfs are not installed";
    UninstallerFixtureHome fixture;
    ASSERT_TRUE(fixture.isValid());
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'p');
    const QByteArray zsync("zsync|https://example.org/Pic.AppImage.zsync");
    for (const char* name : {"Pic", "Text"}) {
        const QString tree = QStringLiteral("images/") + QLatin1String(name) + QStringLiteral(".AppImage/");
        ASSERT_TRUE(fixture.write(tree + QStringLiteral("org.example.Pic.desktop"), "[Desktop Entry]\nName=Pic\n"));
        ASSERT_TRUE(fixture.write(tree + QStringLiteral("pic.png"), QLatin1String(name) == QLatin1String("Pic") ? png : "not a picture"));
        // As AppImages ship it: a link to the picture beside it.
        ASSERT_TRUE(QFile::link(QStringLiteral("pic.png"), fixture.path(tree + QStringLiteral(".DirIcon"))));
        ASSERT_TRUE(fixture.packAppImage(QLatin1String(name) + QStringLiteral(".AppImage"), ElfImages::elfWithUpdateInformation(zsync)));
    }
    Core::AppImageFile file;
    const auto pic = file.read(fixture.appImageFolder() + QStringLiteral("/Pic.AppImage"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->icon, png);
    EXPECT_EQ(pic->updateInformation, QString::fromLatin1(zsync));
    const auto text = file.read(fixture.appImageFolder() + QStringLiteral("/Text.AppImage"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->icon.isEmpty()) << "only a PNG or an SVG is taken for a picture";

    Platform::Fake::FakeApplicationCatalogue catalogue;
    const InstalledAppReader::Reading reading = InstalledAppReader(catalogue, fixture.commands(), fixture.appImageFolder()).read();
    const auto listed = std::find_if(reading.apps.cbegin(), reading.apps.cend(),
        [&fixture](const InstalledApp& app) { return app.path == fixture.appImageFolder() + QStringLiteral("/Pic.AppImage"); });
    ASSERT_NE(listed, reading.apps.cend());
    EXPECT_EQ(listed->iconData, png) << "the list carries the picture to draw";
}
