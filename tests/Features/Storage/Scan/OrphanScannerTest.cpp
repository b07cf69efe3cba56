#include "Features/Storage/Scan/DesktopAppRegistry.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/OrphanScanner.h"
#include "Platform/Applications/Fake/FakeAppProcesses.h"

#include "Support/FileTree.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>

using namespace Features::Storage;

TEST(OrphanScanner, ReadsIdentifiersFromNamesWithTheLongestSuffixFirst)
{
    const QStringList plist{QStringLiteral(".plist")};
    const QStringList cookies{QString(), QStringLiteral(".binarycookies")};
    const struct {
        const char* name;
        QStringList suffixes;
        std::optional<QString> identifier;
    } cases[] = {
        {"org.sample.Editor.plist", plist, QStringLiteral("org.sample.Editor")},
        {"org.sample.Editor", plist, std::nullopt},
        {"org.sample.Editor.savedState", {QStringLiteral(".savedState")}, QStringLiteral("org.sample.Editor")},
        {"org.sample.Editor.binarycookies", cookies, QStringLiteral("org.sample.Editor")},
        {"org.sample.Editor", cookies, QStringLiteral("org.sample.Editor")},
        {"org.sample.Editor.plist", {QString()}, QStringLiteral("org.sample.Editor.plist")},
        {"org.sample my.Editor", {QString()}, std::nullopt},
        {"Editor", {QString()}, std::nullopt},
        {"org..editor", {QString()}, std::nullopt},
        {"2d.sample.tool", {QString()}, std::nullopt},
        {"a.b.c", {QString()}, QStringLiteral("a.b.c")},
        {"org.gnome.Маps", {QString()}, QStringLiteral("org.gnome.Маps")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(OrphanScanner::identifier(QString::fromUtf8(row.name), row.suffixes), row.identifier) << row.name;
}

TEST(OrphanScanner, VendorsAndSkipRules)
{
    EXPECT_EQ(OrphanScanner::vendor(QStringLiteral("Org.Sample")), QStringLiteral("org.sample"));
    EXPECT_EQ(OrphanScanner::vendor(QStringLiteral("Plain")), QStringLiteral("plain"));
    EXPECT_EQ(OrphanScanner::vendor(QStringLiteral("..a.b.c")), QStringLiteral("a.b"));

    const QSet<QString> installed{QStringLiteral("org.sample.Writer"), QStringLiteral("ORG.OTHER.EDITOR")};
    EXPECT_FALSE(OrphanScanner::isOrphan(QStringLiteral("com.apple.Safari"), {}));
    EXPECT_FALSE(OrphanScanner::isOrphan(QStringLiteral("group.org.x.y"), {}));
    EXPECT_FALSE(OrphanScanner::isOrphan(QStringLiteral("com.tessary.app.helper"), {}));
    EXPECT_FALSE(OrphanScanner::isOrphan(QStringLiteral("org.sample.Editor"), installed));
    EXPECT_FALSE(OrphanScanner::isOrphan(QStringLiteral("org.other.editor"), installed));
    EXPECT_TRUE(OrphanScanner::isOrphan(QStringLiteral("net.else.Tool"), installed));
}

class OrphanScan : public testing::Test {
protected:
    QList<OrphanedFile> scan(const QSet<QString>& installed = {}, const OrphanScanner::RegistrationCheck& isRegistered = {},
                             const OrphanScanner::CancellationCheck& isCancelled = {}, QThreadPool* pool = nullptr) const
    {
        return OrphanScanner::scan(OrphanScanner::places(HomePlaces::under(m_home.path())), installed, isRegistered,
                                   isCancelled, pool);
    }

    FileTree m_home;
};

TEST_F(OrphanScan, ReportsOnlyAppsThatLeftSavedStateWithTheFirstEntrysIdentifier)
{
    m_home.write(QStringLiteral(".local/share/org.sample.Tool/data.db"), QByteArray(50'000, 'd'));
    m_home.write(QStringLiteral(".cache/org.sample.tool/blob"), QByteArray(10, 'c'));
    m_home.write(QStringLiteral(".config/org.sample.Tool"), "settings");
    m_home.write(QStringLiteral(".local/share/net.lonely.App/x"), "no saved state");
    m_home.write(QStringLiteral(".cache/fontconfig/x"), "not an id");
    EXPECT_TRUE(scan().isEmpty());

    m_home.write(QStringLiteral(".var/app/org.sample.TOOL/config/x"), "state");
    const auto found = scan();
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found.first().place, QStringLiteral("Application Support"));
    EXPECT_GE(found.first().bytes, 50'000);
    QStringList places;
    for (const OrphanedFile& file : found) {
        EXPECT_EQ(file.identifier, QStringLiteral("org.sample.Tool"));
        places.append(file.place);
    }
    places.sort();
    EXPECT_EQ(places, (QStringList{QStringLiteral("Application Support"), QStringLiteral("Caches"),
                          QStringLiteral("Preferences"), QStringLiteral("Saved state")}));
    for (int index = 1; index < found.size(); ++index)
        EXPECT_GE(found.at(index - 1).bytes, found.at(index).bytes);
}

TEST_F(OrphanScan, InstalledVendorsRegisteredAppsAndCancellingReportNothing)
{
    m_home.write(QStringLiteral(".var/app/org.sample.Editor/x"), "state");
    EXPECT_EQ(scan().size(), 1);
    EXPECT_TRUE(scan({QStringLiteral("org.sample.Writer")}).isEmpty());
    EXPECT_TRUE(scan({}, [](const QString& id) { return id == QStringLiteral("org.sample.Editor"); }).isEmpty());
    EXPECT_TRUE(scan({}, {}, [] { return true; }).isEmpty());
    EXPECT_TRUE(OrphanScanner::scan(OrphanScanner::places(HomePlaces::under(m_home.filePath(QStringLiteral("none")))), {}, {}, {}).isEmpty());
}

TEST_F(OrphanScan, MeasuresSideBySideAsOneAtATimeAndACancelDuringTheMeasuresGivesNothing)
{
    constexpr int apps = 40;
    for (int app = 0; app < apps; ++app) {
        const QString id = QStringLiteral("org.sample.App%1").arg(app);
        m_home.write(QStringLiteral(".var/app/%1/state").arg(id), "state");
        for (int file = 0; file <= app % 5; ++file)
            m_home.write(QStringLiteral(".local/share/%1/nested/f%2").arg(id).arg(file), QByteArray(4096 * (app + 1), 'd'));
    }
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    const auto alone = scan();
    ASSERT_EQ(alone.size(), 2 * apps);
    EXPECT_EQ(scan({}, {}, {}, &pool), alone);
    EXPECT_GE(alone.first().bytes, 5 * 4096 * 40);

    // Past the listing (one question an entry), the measures are asked too.
    std::atomic<int> questions = 0;
    const auto cancelledWhileMeasuring = [&] { return ++questions > 2 * apps; };
    EXPECT_TRUE(scan({}, {}, cancelledWhileMeasuring, &pool).isEmpty());
}

TEST(DesktopAppRegistry, KnowsDesktopEntriesByIdIncludingSubfolders)
{
    FileTree person;
    FileTree system;
    person.write(QStringLiteral("org.sample.Editor.desktop"), "[Desktop Entry]");
    system.write(QStringLiteral("kde/org.kde.Tool.desktop"), "[Desktop Entry]");
    system.write(QStringLiteral("readme.txt"), "");
    Platform::Fake::FakeAppProcesses processes;
    const DesktopAppRegistry registry({person.path(), system.path()}, processes);
    EXPECT_EQ(registry.installedIdentifiers(), (QSet<QString>{QStringLiteral("org.sample.Editor"), QStringLiteral("kde-org.kde.Tool")}));
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("org.sample.Editor")));
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("org.sample.Writer")));
    EXPECT_FALSE(registry.isRegistered(QStringLiteral("../org.sample.Editor")));
}

TEST(DesktopAppRegistry, NamesRunningExecutablesByTheirDesktopEntries)
{
    FileTree folder;
    folder.write(QStringLiteral("org.sample.Editor.desktop"), "[Desktop Entry]\nName=Editor\nExec=/opt/editor/sample-editor %F\n");
    Platform::Fake::FakeAppProcesses processes;
    processes.executables = {QStringLiteral("sample-editor"), QStringLiteral("helper")};
    const DesktopAppRegistry registry({folder.path()}, processes);
    // An executable no entry claims keeps its own name.
    EXPECT_EQ(registry.runningIdentifiers(), (QSet<QString>{QStringLiteral("org.sample.Editor"), QStringLiteral("helper")}));
}
