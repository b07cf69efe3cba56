#include "Core/Applications/DesktopEntryKeys.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Core::DesktopEntryKeys;

TEST(DesktopEntryKeys, ReadsOnlyTheMainGroupsUntranslatedKeysFirstOneWinning)
{
    const Core::DesktopEntryKeys keys = Core::DesktopEntryKeys::parse(
        "# comment\nName=Outside\n[Desktop Entry]\nName[de]=Notizen\nName = Notes \nName=Second\n"
        "Exec=notes --new %U\r\nStartupWMClass=NotesWin\nIcon=notes\nX-AppImage-Version=2.0\nbroken line\n=orphan\n"
        "Comment=Takes notes\nCategories=Office;\nMimeType=text/plain;\n"
        "[Desktop Action New]\nExec=other\nIcon=other\n");
    EXPECT_EQ(keys.name, QStringLiteral("Notes"));
    EXPECT_EQ(keys.exec, QStringLiteral("notes --new %U"));
    EXPECT_EQ(keys.windowClass, QStringLiteral("NotesWin"));
    EXPECT_EQ(keys.icon, QStringLiteral("notes"));
    EXPECT_EQ(keys.version, QStringLiteral("2.0"));
    EXPECT_EQ(keys.comment, QStringLiteral("Takes notes"));
    EXPECT_EQ(keys.categories, QStringLiteral("Office;"));
    EXPECT_EQ(keys.mimeType, QStringLiteral("text/plain;"));
    EXPECT_EQ(Core::DesktopEntryKeys::parse("\n[Desktop Entry]\nName=Notes\n").name, QStringLiteral("Notes"))
        << "a file that opens with a blank line";

    const Core::DesktopEntryKeys none = Core::DesktopEntryKeys::parse("[Desktop Action X]\nName=Nothing\n");
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_TRUE(Core::DesktopEntryKeys::read(QStringLiteral("/nonexistent/entry.desktop")).name.isEmpty());
}

TEST(DesktopEntryKeys, AFileUpToTheCapIsReadAndALargerOneIsNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray head = "[Desktop Entry]\nName=Notes\n";
    for (const qint64 size : {Core::DesktopEntryKeys::maxBytes, Core::DesktopEntryKeys::maxBytes + 1}) {
        const QString path = folder.filePath(QStringLiteral("notes-%1.desktop").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(head + QByteArray(size - head.size(), '\n')), size);
        file.close();
        EXPECT_EQ(Core::DesktopEntryKeys::read(path).name, size == Core::DesktopEntryKeys::maxBytes ? QStringLiteral("Notes") : QString())
            << size;
    }
}
