#include "Features/Uninstaller/PackageListings.h"

#include <gtest/gtest.h>

using Features::Uninstaller::PackageListings;

TEST(PackageListings, ReadsDpkgFieldsAndLeavesOutWhatDoesNotRead)
{
    const QString output = QStringLiteral(
        "firefox-esr\toptional\t245760\t115.6.0esr-1\n"
        "libc6:amd64\trequired\t12988\t2.36-9\n"
        "libc6:i386\trequired\t1\t0\n"
        "vlc\toptional\tlots\t3.0.20\n"
        "huge\toptional\t9223372036854775807\t1\n"
        "largest\toptional\t9007199254740991\t1\n"
        "empty\toptional\t0\t1\n"
        "short\toptional\n"
        "\tnameless\t1\t1\n");
    const auto packages = PackageListings::parseDpkg(output);
    EXPECT_EQ(packages.size(), 6);
    EXPECT_EQ(packages.value(QStringLiteral("largest")).installedBytes, 9007199254740991LL * 1024);
    EXPECT_EQ(packages.value(QStringLiteral("empty")).installedBytes, 0);
    EXPECT_EQ(packages.value(QStringLiteral("firefox-esr")),
        (PackageListings::Package{QStringLiteral("optional"), 245760LL * 1024, QStringLiteral("115.6.0esr-1")}));
    EXPECT_EQ(packages.value(QStringLiteral("libc6")).installedBytes, 12988LL * 1024);
    EXPECT_FALSE(packages.value(QStringLiteral("vlc")).installedBytes.has_value());
    EXPECT_FALSE(packages.value(QStringLiteral("huge")).installedBytes.has_value());
    EXPECT_TRUE(PackageListings::isEssential(packages.value(QStringLiteral("libc6"))));
    EXPECT_FALSE(PackageListings::isEssential(packages.value(QStringLiteral("vlc"))));
}

TEST(PackageListings, ReadsFlatpakAndSnapVersions)
{
    const auto flatpaks = PackageListings::parseFlatpak(
        QStringLiteral("org.gnome.Maps\t43.5\ncom.example.Bare\nApplication ID\tVersion\n\n"));
    EXPECT_EQ(flatpaks,
        (QHash<QString, QString>{{QStringLiteral("org.gnome.Maps"), QStringLiteral("43.5")},
            {QStringLiteral("com.example.Bare"), QString()}}));

    const auto snaps = PackageListings::parseSnap(QStringLiteral(
        "Name    Version   Rev   Tracking       Publisher  Notes\n"
        "core22  20231123  1033  latest/stable  canonical  base\n"
        "firefox 121.0-1   3600  latest/stable  mozilla    -\n"
        "broken\n"));
    EXPECT_EQ(snaps,
        (QHash<QString, QString>{{QStringLiteral("core22"), QStringLiteral("20231123")},
            {QStringLiteral("firefox"), QStringLiteral("121.0-1")}}));
    // Without the header the first line is a snap like the others; two columns are enough.
    EXPECT_EQ(PackageListings::parseSnap(QStringLiteral("hello 2.10 29 latest/stable canonical -\nbare 1.0\n")),
        (QHash<QString, QString>{{QStringLiteral("hello"), QStringLiteral("2.10")}, {QStringLiteral("bare"), QStringLiteral("1.0")}}));
}
