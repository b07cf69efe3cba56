#include "Features/Uninstaller/SquashfsListing.h"

#include <gtest/gtest.h>

using Features::Uninstaller::SquashfsListing;

TEST(SquashfsListing, ReadsFilesAndLinksAndSkipsTheToolsChatter)
{
    const QList<SquashfsListing::Item> items = SquashfsListing::parse(QStringLiteral(
        "Parallel unsquashfs: Using 8 processors\n3 inodes (3 blocks) to write\n\n"
        "drwxr-xr-x root/root               108 2026-12-17 14:56 squashfs-root\n"
        "lrwxrwxrwx root/root                 8 2026-12-17 14:56 squashfs-root/.DirIcon -> icon.png\n"
        "-rw-r--r-- root/root                 4 2026-12-17 14:56 squashfs-root/my icon.png\n"
        "lrwxrwxrwx root/root                47 2026-12-17 14:56 squashfs-root/a.desktop -> usr/share/applications/a.desktop\n"
        "-rw-r--r-- root/root                 4 2026-12-17 14:56 elsewhere/file\n"));
    const QList<SquashfsListing::Item> expected{
        {QStringLiteral(".DirIcon"), true, QStringLiteral("icon.png")},
        {QStringLiteral("my icon.png"), false, {}},
        {QStringLiteral("a.desktop"), true, QStringLiteral("usr/share/applications/a.desktop")},
    };
    EXPECT_EQ(items, expected);
}

TEST(SquashfsListing, FollowsALinkOnceAndOnlyInsideTheImage)
{
    const struct {
        QString target;
        std::optional<QString> readable;
    } cases[] = {
        {QStringLiteral("usr/share/applications/a.desktop"), QStringLiteral("usr/share/applications/a.desktop")},
        {QStringLiteral("./usr/../a2.desktop"), QStringLiteral("a2.desktop")},
        {QStringLiteral("../../etc/passwd"), std::nullopt},
        {QStringLiteral("usr/../../x"), std::nullopt},
        {QStringLiteral("/etc/passwd"), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SquashfsListing::readablePath({QStringLiteral("a.desktop"), true, c.target}), c.readable) << c.target.toStdString();
    EXPECT_EQ(SquashfsListing::readablePath({QStringLiteral("a.desktop"), false, {}}), QStringLiteral("a.desktop"));
}

TEST(SquashfsListing, TakesTheOneTopLevelEntryOnly)
{
    const SquashfsListing::Item top{QStringLiteral("a.desktop"), false, {}};
    const SquashfsListing::Item deep{QStringLiteral("usr/b.desktop"), false, {}};
    const SquashfsListing::Item other{QStringLiteral("c.desktop"), false, {}};
    EXPECT_EQ(SquashfsListing::topLevelEntry({deep, top}), top);
    EXPECT_FALSE(SquashfsListing::topLevelEntry({top, other}));
    EXPECT_FALSE(SquashfsListing::topLevelEntry({deep}));
}
