#include "Core/Settings/SettingsRules.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Storage/Fake/FakeFileOpeners.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

namespace {

const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), QTimeZone::utc());

class RecentFilesServiceTest : public ::testing::Test {
protected:
    RecentFilesService& service(int debounce = 400)
    {
        m_service = std::make_unique<RecentFilesService>(
            rules, openers, marker,
            RecentFilesService::Dependencies{[this] { return QList<WatchedFolder>{{downloads.path(), "Downloads"}}; },
                                             [this] { return std::optional(downloads.path()); },
                                             [this](const QString& path) { return trashWorks && QFile::remove(path); },
                                             [] { return now; }, debounce});
        return *m_service;
    }
    // A file modified `hoursAgo` hours before now.
    void add(const QString& name, double hoursAgo)
    {
        downloads.write(name, name.toUtf8());
        QFile file(downloads.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(qint64(-hoursAgo * 3600)), QFileDevice::FileModificationTime));
    }
    void startAndWait(RecentFilesService& recent, int expectedFiles)
    {
        recent.start();
        ASSERT_TRUE(eventually([&] { return recent.files().size() == expectedFiles; }));
    }

    FileTree downloads;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    Platform::Fake::FakeFileOpeners openers;
    ScreenCaptureMarker marker{[](const QString&, const char*) { return false; }};
    bool trashWorks = true;
    std::unique_ptr<RecentFilesService> m_service;
};

} // namespace

TEST(RecentFilesService, CountsFollowTheStoredSetting)
{
    Platform::Fake::FakeUserDefaults store;
    const Core::SettingsRules rules{store};
    const struct {
        std::optional<Platform::SettingsValue> stored;
        int visible, limit;
    } cases[] = {{std::nullopt, 8, 400}, {0, 8, 400},   {-4, 8, 400},  {1, 3, 400},
                 {20, 20, 400},          {21, 21, 420}, {25, 25, 500}, {50, 30, 600},
                 {QStringLiteral("20"), 8, 400}};
    for (const auto& c : cases) {
        if (c.stored)
            store.setObject(RecentFilesSettings::count.key, *c.stored);
        else
            store.removeObject(RecentFilesSettings::count.key);
        const int visible = rules.read(RecentFilesSettings::count);
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(RecentFilesService::scanLimit(visible), c.limit);
    }
}

TEST(RecentFilesService, OrdersTheDefaultApplicationFirstAndOnce)
{
    EXPECT_EQ(RecentFilesService::defaultFirst({"a", "b", "c"}, QString("b")), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(RecentFilesService::defaultFirst({"a", "c"}, QString("b")), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(RecentFilesService::defaultFirst({"a", "c"}, std::nullopt), (QStringList{"a", "c"}));
}

TEST_F(RecentFilesServiceTest, TheFilterHidesFilesBeforeTheCutToTheVisibleCount)
{
    for (int index = 0; index < 20; ++index)
        add(QString("today-%1.png").arg(index, 2, 10, QChar('0')), 0.1 + index * 0.1);
    for (int index = 0; index < 10; ++index)
        add(QString("old-%1.png").arg(index), 48 + index);
    auto& recent = service();
    startAndWait(recent, 8);
    EXPECT_EQ(recent.hiddenByFilter(), 0);
    EXPECT_EQ(recent.folders(), (QList<WatchedFolder>{{downloads.path(), "Downloads"}}));

    QSignalSpy filtered(&recent, &RecentFilesService::filesChanged);
    recent.setFilter({RecentFileAge::today, {}});
    EXPECT_EQ(recent.files().size(), 8);
    EXPECT_EQ(recent.files().first().name, "today-00.png");
    EXPECT_EQ(recent.hiddenByFilter(), 10);
    const int passes = int(filtered.size());
    recent.setFilter({RecentFileAge::today, {}});
    EXPECT_EQ(filtered.size(), passes);

    recent.setFilter({RecentFileAge::any, {RecentFileKind::screenshot}});
    EXPECT_TRUE(recent.files().isEmpty());
    EXPECT_EQ(recent.hiddenByFilter(), 30);
}

TEST_F(RecentFilesServiceTest, ABurstOfNewFilesCausesOneRescanAfterItsLastChange)
{
    auto& recent = service();
    // Everything hidden, so each scan that sees a new count publishes it.
    recent.setFilter({RecentFileAge::any, {RecentFileKind::screenshot}});
    recent.start();
    QSignalSpy rescanned(&recent, &RecentFilesService::filesChanged);
    for (int index = 0; index < 1000; ++index)
        downloads.write(QString("burst-%1.txt").arg(index), "x");
    ASSERT_TRUE(eventually([&] { return recent.hiddenByFilter() == 400; }, 5000));
    EXPECT_LE(rescanned.size(), 3);
}

TEST_F(RecentFilesServiceTest, RenameAndTrashFailuresSayWhyUntilOneSucceeds)
{
    add("IMG_1.png", 1);
    add("other.png", 2);
    auto& recent = service();
    startAndWait(recent, 2);
    const RecentFile image = recent.files().first();

    const struct {
        const char* typed;
        std::optional<QString> error;
    } refusals[] = {{"  ", "A name is needed."}, {"a/b", "That name cannot be used."}, {".x", "That name cannot be used."},
                    {"other", "Something is already called that."}, {"IMG_1", "Something is already called that."}};
    for (const auto& refusal : refusals) {
        EXPECT_FALSE(recent.rename(image, refusal.typed));
        EXPECT_EQ(recent.lastError(), refusal.error) << refusal.typed;
    }
    EXPECT_TRUE(recent.rename(image, " Holiday "));
    EXPECT_EQ(recent.lastError(), std::nullopt);
    EXPECT_TRUE(QFile::exists(downloads.filePath("Holiday.png")));

    trashWorks = false;
    EXPECT_FALSE(recent.moveToTrash(recent.files().last()));
    EXPECT_EQ(recent.lastError(), "That file could not be moved to the Trash.");
    trashWorks = true;
    EXPECT_TRUE(recent.moveToTrash(recent.files().last()));
    EXPECT_EQ(recent.lastError(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return recent.files().size() == 1; }));
}
