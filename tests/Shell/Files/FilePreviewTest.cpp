#include "Platform/Desktop/DesktopBus.h"
#include "Platform/Desktop/Fake/FakeFilePreviewer.h"
#include "Platform/Desktop/Files/LinuxFilePreviewer.h"
#include "Shell/Files/FilePreview.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/OpenedUrls.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(FilePreview, ShowsOnlyTheLatestOfQuickRequests)
{
    FileTree tree;
    tree.write("a.png", "a");
    tree.write("b.png", "b");
    Platform::Fake::FakeFilePreviewer previewer;
    Shell::FilePreview preview(previewer);
    QSignalSpy previewed(&preview, &Shell::FilePreview::previewed);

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

TEST(FilePreview, WithoutAPreviewerOnTheBusOpensDocumentsButNeverPrograms)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    FileTree tree;
    tree.write("notes.txt", "plain words");
    tree.write("tidy.sh", "#!/bin/sh\nrm -rf \"$HOME/x\"\n");
    tree.write("launcher.desktop", "[Desktop Entry]\nType=Application\nName=Tidy\nExec=sh -c true\n");
    tree.write("tool", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0'));
    tree.write("named like text.txt", "#!/bin/sh\ntrue\n");
    for (const char* runnable : {"tool", "named like text.txt"})
        QFile::setPermissions(tree.filePath(runnable), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    OpenedUrls opened{QStringLiteral("file")};
    Platform::Linux::LinuxFilePreviewer previewer(bus.address());
    Shell::FilePreview preview(previewer);
    QSignalSpy refused(&preview, &Shell::FilePreview::refused);

    // A private bus on a busy machine can take seconds to answer.
    for (const char* program : {"tidy.sh", "launcher.desktop", "tool", "named like text.txt"}) {
        const qsizetype before = refused.size();
        preview.show(tree.filePath(program));
        ASSERT_TRUE(eventually([&] { return refused.size() == before + 1; }, 10000)) << program;
        EXPECT_EQ(refused.last().first().toString(), QStringLiteral("Tessary does not preview programs."));
    }
    preview.show(tree.filePath("notes.txt"));
    ASSERT_TRUE(eventually([&] { return !opened.urls.isEmpty(); }, 10000));
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(tree.filePath("notes.txt"))});
    EXPECT_EQ(refused.size(), 4);
    Platform::DesktopBus::disconnect(bus.address());
    QCoreApplication::processEvents();
}
