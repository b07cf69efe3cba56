#include "Features/AppUpdates/AppVersion.h"
#include "Features/AppUpdates/Appcast.h"
#include "Features/AppUpdates/SystemUpdates.h"
#include "Features/AppUpdates/UpdatableApp.h"
#include "Features/AppUpdates/ZsyncHeader.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Features::AppUpdates;

TEST(AppVersion, ComponentsAndComparison)
{
    const struct {
        const char* text;
        QList<qint64> components;
    } cases[] = {
        {"Version 2.10.1 (45)", {2, 10, 1}}, {"release 1.2", {1, 2}}, {"1.2b3", {1, 2}}, {"1..2", {1}},
        {"14.6.1", {14, 6, 1}}, {"1.2.", {1, 2}}, {".5", {5}}, {"1.-2", {1}}, {"", {}}, {"beta", {}},
        {"12345678901234567890.1", {0, 1}}, {"1:2.36-9", {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppVersion::components(c.text), c.components) << c.text;

    const struct {
        const char* a;
        const char* b;
        bool newer;
    } comparisons[] = {
        {"1.10", "1.9", true}, {"2.0.1", "2", true}, {"2.0", "2", false}, {"2", "2.0", false},
        {"1.2", "1.2.0", false}, {"1.2.0", "1.2", false}, {"beta", "1.0", false}, {"1.0", "beta", false},
        {"1.9", "1.10", false},
    };
    for (const auto& c : comparisons)
        EXPECT_EQ(AppVersion::isNewer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(Appcast, AnEnclosuresVersionsComeFromTheirOwnAttributesWhereverTheyStand)
{
    const QByteArray feed = R"(<?xml version="1.0"?>
<rss><channel>
 <enclosure url="https://example.org/stray.zip" version="7"/>
 <item><enclosure url="https://example.org/a.zip" length="10" version="42" shortVersionString="4.2"/></item>
 <item><enclosure url="https://example.org/b.zip" version="43"/></item>
</channel></rss>)";
    const QList<AppcastItem> items = Appcast::read(feed);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].version, "42");
    EXPECT_EQ(items[0].shortVersion, "4.2");
    EXPECT_EQ(items[1].version, "43");
    EXPECT_EQ(items[1].shortVersion, std::nullopt);
}

TEST(Appcast, ReadsItemsByLocalNameWithElementsBeatingEnclosureAttributes)
{
    const QByteArray feed = R"(<?xml version="1.0"?>
<rss xmlns:feed="https://example.org/xml-namespaces/feed"><channel>
 <title>outside any item</title>
 <item>
  <feed:version>121</feed:version>
  <enclosure feed:version="120" feed:shortVersionString="1.2.1"/>
  <title> Release 1.2.1 </title>
  <feed:releaseNotesLink>https://example.org/notes</feed:releaseNotesLink>
 </item>
 <item>
  <enclosure version="130"/>
  <version>131</version>
  <releaseNotesLink>http://example.org/plain</releaseNotesLink>
  <feed:minimumSystemVersion>12.0</feed:minimumSystemVersion>
 </item>
 <item><channel>beta</channel><version>900</version></item>
 <item><version><![CDATA[5]]></version><title>cdata only</title></item>
 <item><version>999</version>
)";
    const QList<AppcastItem> items = Appcast::read(feed);
    ASSERT_EQ(items.size(), 4); // the unfinished item is not kept
    EXPECT_EQ(items[0], (AppcastItem{"121", "1.2.1", std::nullopt, std::nullopt, QUrl("https://example.org/notes"), "Release 1.2.1"}));
    EXPECT_EQ(items[1].version, "131");
    EXPECT_EQ(items[1].releaseNotes, std::nullopt);
    EXPECT_EQ(items[1].minimumSystemVersion, "12.0");
    EXPECT_EQ(items[2].channel, "beta");
    EXPECT_EQ(items[3].version, std::nullopt);

    // The default channel's newest; a minimum above the system leaves an item out.
    EXPECT_EQ(Appcast::latest(items, QString("14.0"))->version, "131");
    EXPECT_EQ(Appcast::latest(items, QString("11.5"))->version, "121");
    EXPECT_EQ(Appcast::latest(items, std::nullopt)->version, "131");
    EXPECT_EQ(Appcast::latest({items[2], items[3]}, std::nullopt), std::nullopt);
    AppcastItem first;
    first.shortVersion = "2.0";
    first.title = "first";
    AppcastItem second = first;
    second.title = "second";
    EXPECT_EQ(Appcast::latest({first, second}, std::nullopt)->title, "first"); // equal versions keep the earlier
    EXPECT_EQ(Appcast::localName("feed:version"), "version");
    EXPECT_EQ(Appcast::localName(":"), ":");
}

TEST(Appcast, OutsideEntitiesAreNeverLoadedAndExpansionIsCapped)
{
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    char previous = 'a';
    for (char name = 'b'; name <= 'j'; ++name) {
        bomb += QByteArray("<!ENTITY ") + name + " \"" + QByteArray("&") + previous + ";" + QByteArray("&") + previous + ";"
            + QByteArray("&") + previous + ";" + QByteArray("&") + previous + ";" + QByteArray("&") + previous + ";"
            + QByteArray("&") + previous + ";" + QByteArray("&") + previous + ";" + QByteArray("&") + previous + ";"
            + QByteArray("&") + previous + ";" + QByteArray("&") + previous + ";\">";
        previous = name;
    }
    bomb += "<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n<rss><channel><item><version>2</version><title>&secret;</title></item>"
            "<item><version>&j;</version></item></channel></rss>";
    QElapsedTimer clock;
    clock.start();
    const QList<AppcastItem> items = Appcast::read(bomb);
    EXPECT_LT(clock.elapsed(), 2000);
    for (const AppcastItem& item : items) {
        EXPECT_LT(item.version.value_or(QString()).size(), 100000);
        EXPECT_FALSE(item.title.has_value() && !item.title->isEmpty() && item.title != "&secret;");
    }
}

TEST(ZsyncHeader, ReadsTheHeadAndTheVersionInTheFileName)
{
    const auto header = ZsyncHeader::parse("zsync: 0.6.2\nFilename: Example-2.1.0-x86_64.AppImage\nLength: 1024\nURL: Example-2.1.0-x86_64.AppImage\n"
                                           "SHA-1: 0123456789ABCDEF0123456789abcdef01234567\n\nURL: later\n\x01\x02");
    ASSERT_TRUE(header);
    EXPECT_EQ(*header, (ZsyncHeader{"Example-2.1.0-x86_64.AppImage", "Example-2.1.0-x86_64.AppImage",
                           "0123456789abcdef0123456789abcdef01234567", 1024}));
    EXPECT_TRUE(ZsyncHeader::parse("zsync: 0.6\r\nSHA-1: 0123456789abcdef0123456789abcdef01234567\r\n\r\n"));
    for (const char* none : {"", "SHA-1: 0123456789abcdef0123456789abcdef01234567\n", "zsync: 1\nSHA-1: 12\n", "<?xml version=\"1.0\"?>"})
        EXPECT_EQ(ZsyncHeader::parse(none), std::nullopt) << none;
    const struct {
        const char* line;
        std::optional<qint64> length;
    } lengths[] = {{"Length: 0", 0}, {"Length: -1", std::nullopt}, {"Length: many", std::nullopt}};
    for (const auto& c : lengths) {
        const auto withLength = ZsyncHeader::parse(QByteArray("zsync: 0.6\nSHA-1: 0123456789abcdef0123456789abcdef01234567\n")
                                                   + c.line + '\n');
        ASSERT_TRUE(withLength) << c.line;
        EXPECT_EQ(withLength->length, c.length) << c.line;
    }

    const struct {
        const char* name;
        const char* version;
    } names[] = {
        {"Example-2.1.0-x86_64.AppImage", "2.1.0"}, {"Tool_v1.4.2.AppImage", "1.4.2"}, {"app-10.0-beta2-amd64.AppImage", "10.0-beta2"},
        {"Plain.AppImage", "Plain.AppImage"}, {"Nightly-x86_64.AppImage", "Nightly-x86_64.AppImage"},
    };
    for (const auto& c : names)
        EXPECT_EQ(ZsyncHeader::versionIn(c.name), c.version) << c.name;
}

TEST(UpdatableApp, FeedOfUpdateInformation)
{
    EXPECT_EQ(UpdatableApp::feedOf("zsync|https://example.org/app.zsync"), QUrl("https://example.org/app.zsync"));
    EXPECT_EQ(UpdatableApp::feedOf("zsync|HTTPS://example.org/app.zsync"), QUrl("HTTPS://example.org/app.zsync"));
    for (const char* none : {"zsync|http://example.org/a.zsync", "gh-releases-zsync|owner|repo|latest|App-*.zsync", "", "zsync|",
             "zsync|file:///etc/passwd", "zsync|https://"})
        EXPECT_EQ(UpdatableApp::feedOf(none), std::nullopt) << none;
}

TEST(SystemUpdates, ReadsWhatEachManagerPrints)
{
    EXPECT_EQ(SystemUpdates::parseApt("Listing...\nfirefox-esr/stable-security 115.6.0esr-1~deb12u1 amd64 [upgradable from: 115.5]\n"
                                      "libc6/stable 1:2.36-9+deb12u4 amd64 [upgradable from: 2.36-9+deb12u3]\nWARNING: apt does not\n"
                                      "bash/stable 5.2.15-2+b2 amd64 [installed]\n/stable 1.0 amd64 [upgradable from: 0.9]\n"),
        (QHash<QString, QString>{{"firefox-esr", "115.6.0esr-1~deb12u1"}, {"libc6", "1:2.36-9+deb12u4"}}));
    EXPECT_EQ(SystemUpdates::parseFlatpak("org.example.App\t2.1\norg.example.Other\t\nApplication ID\tVersion\nbad\nexample.App\t1.0\n"),
        (QHash<QString, QString>{{"org.example.App", "2.1"}, {"org.example.Other", ""}}));
    EXPECT_EQ(SystemUpdates::parseSnap("Name     Version  Rev   Size   Publisher  Notes\nfirefox  121.0    3600  250MB  mozilla**  -\n"
                                       "core22  20240111\nstray\n"),
        (QHash<QString, QString>{{"firefox", "121.0"}, {"core22", "20240111"}}));
    EXPECT_TRUE(SystemUpdates::parseSnap("Name     Rev\nfirefox  3600\n").isEmpty()) << "no table without its Version column";
    EXPECT_TRUE(SystemUpdates::parseSnap("All snaps up to date.\n").isEmpty());
}
