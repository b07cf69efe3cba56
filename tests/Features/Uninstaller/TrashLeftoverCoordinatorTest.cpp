#include "Features/Uninstaller/TrashLeftoverCoordinator.h"

#include "Features/Uninstaller/AppRemovalWatcher.h"
#include "Support/Eventually.h"

#include <QSignalSpy>
#include "RemovalTestHome.h"
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace Features::Uninstaller;

namespace {

// Real folders; an app file holds its id. The scan gives each app one item
// per name in `leftovers` (and the app itself), blocking while `holdScans`.
class TrashLeftoverCoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    QString trash() const { return m_home.trash(); }
    QString apps() const { return m_home.apps(); }
    static void put(const QString& path, const QByteArray& id) { ASSERT_TRUE(RemovalTestHome::put(path, id)); }

    TrashLeftoverCoordinator::Dependencies dependencies()
    {
        return {trash(), {{apps(), QStringLiteral(".AppImage")}}, &RemovalTestHome::identify,
            [this](const QString& id) { return m_otherCopies.contains(id); },
            [this](const InstalledApp& app) {
                ++m_scans;
                while (m_holdScans.load())
                    QThread::msleep(5);
                QList<AppLeftover> items{AppLeftover::at(app.path, AppLeftover::Kind::application)};
                for (const QString& leftover : m_leftovers.value(app.desktopID)) {
                    items.append(AppLeftover::at(leftover, AppLeftover::Kind::cache));
                    items.last().bytes = 1000;
                }
                return items;
            },
            [this](const TrashLeftoverCoordinator::Offer& offer, std::function<void()> review) {
                m_offers.append(offer);
                m_review = std::move(review);
            },
            [this](const InstalledApp& app) { m_reviewed.append(app.desktopID); },
            std::chrono::milliseconds(50)};
    }

    static void waitForStart(TrashLeftoverCoordinator& coordinator)
    {
        QSignalSpy started(coordinator.watcher(), &AppRemovalWatcher::started);
        ASSERT_TRUE(started.wait(5000));
    }

    void throwAway(const char* name) const { ASSERT_TRUE(m_home.throwAway(QString::fromLatin1(name))); }

    RemovalTestHome m_home;
    QSet<QString> m_otherCopies;
    QHash<QString, QStringList> m_leftovers;
    std::atomic<bool> m_holdScans{false};
    std::atomic<int> m_scans{0};
    QList<TrashLeftoverCoordinator::Offer> m_offers;
    std::function<void()> m_review;
    QStringList m_reviewed;
};

} // namespace

TEST_F(TrashLeftoverCoordinatorTest, OffersWhatAnAppThrownAwayLeftAndReviewsItWithoutTheApp)
{
    put(apps() + QStringLiteral("/Editor.AppImage"), "org.example.Editor");
    m_leftovers.insert(QStringLiteral("org.example.Editor"), {QStringLiteral("/h/.cache/editor"), QStringLiteral("/h/.config/editor")});
    TrashLeftoverCoordinator coordinator(dependencies());
    coordinator.start();
    AppRemovalWatcher* first = coordinator.watcher();
    coordinator.start();
    EXPECT_EQ(coordinator.watcher(), first) << "one watcher however often it starts";
    waitForStart(coordinator);
    EXPECT_TRUE(coordinator.canReadTrash());

    throwAway("Editor.AppImage");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_offers.isEmpty(); }, 5000));
    EXPECT_EQ(m_offers.first().app.desktopID, QStringLiteral("org.example.Editor"));
    EXPECT_EQ(m_offers.first().app.path, trash() + QStringLiteral("/Editor.AppImage"));
    EXPECT_EQ(m_offers.first().count, 2) << "the app itself is not offered";
    EXPECT_EQ(m_offers.first().bytes, 2000);
    m_review();
    EXPECT_EQ(m_reviewed, QStringList{QStringLiteral("org.example.Editor")});
}

TEST_F(TrashLeftoverCoordinatorTest, OnlyTheNewestRemovalOfAnAppReallyGoneIsOffered)
{
    for (const char* name : {"A.AppImage", "B.AppImage", "C.AppImage", "Kept.AppImage", "Bare.AppImage"})
        put(apps() + QLatin1Char('/') + QLatin1String(name), QByteArray("org.example.") + QByteArray(name).chopped(9));
    for (const char* id : {"org.example.A", "org.example.B", "org.example.C", "org.example.Kept"})
        m_leftovers.insert(QString::fromLatin1(id), {QStringLiteral("/h/.cache/x")});
    m_otherCopies.insert(QStringLiteral("org.example.Kept"));
    TrashLeftoverCoordinator coordinator(dependencies());
    coordinator.start();
    waitForStart(coordinator);

    throwAway("Kept.AppImage");
    throwAway("Bare.AppImage");
    QTest::qWait(400);
    EXPECT_TRUE(m_offers.isEmpty()) << "another copy remains, or nothing was left";

    const int scansBeforeA = m_scans.load();
    m_holdScans = true;
    throwAway("A.AppImage");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_scans.load() > scansBeforeA; }, 5000));
    const quint64 duringA = coordinator.generation();
    throwAway("B.AppImage");
    ASSERT_TRUE(eventually([&] { return coordinator.generation() > duringA; })) << "B's removal is noticed while A's scan runs";
    m_holdScans = false;
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_offers.isEmpty(); }, 5000));
    QTest::qWait(200);
    ASSERT_EQ(m_offers.size(), 1);
    EXPECT_EQ(m_offers.first().app.desktopID, QStringLiteral("org.example.B"));

    const int scans = m_scans.load();
    m_holdScans = true;
    throwAway("C.AppImage");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_scans.load() > scans; }, 5000));
    const quint64 before = coordinator.generation();
    coordinator.stop();
    coordinator.stop();
    EXPECT_EQ(coordinator.generation(), before + 2);
    EXPECT_FALSE(coordinator.isRunning());
    m_holdScans = false;
    QTest::qWait(300);
    EXPECT_EQ(m_offers.size(), 1) << "a stop drops what was being prepared";
}
