#include "Features/Alerts/UI/HealthCheckView.h"

#include "Features/Alerts/Health/HealthCheck.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "../TestVolume.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QThread>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>

using Features::Alerts::HealthCheck;
using Features::Alerts::HealthCheckView;
using Features::Alerts::HealthFinding;

namespace {

// A check whose run waits until the test lets it finish, with findings the
// test sets.
class HealthCheckViewTest : public ::testing::Test {
protected:
    HealthCheckViewTest()
    {
        sources.published = [] { return HealthCheck::Published{}; };
        sources.battery = [this]() -> std::optional<Features::Battery::BatteryInfo> {
            while (!release)
                QThread::msleep(1);
            return battery;
        };
        sources.volumes = [this] { return volumes; };
        sources.drives = [](const QList<Features::Disks::Disk>& disks, Base::RunStop&) {
            QList<HealthCheck::DriveAnswer> answers;
            for (const auto& disk : disks)
                answers.append({disk.name, std::uint8_t(0), {}, {}, {}});
            return answers;
        };
        sources.startupItems = [](Base::RunStop&) {
            Features::Alerts::StartupItem item;
            item.detail = QStringLiteral("/usr/bin/pulseaudio");
            item.developer = QStringLiteral("pulseaudio");
            return QList{item};
        };
    }

    void finish(HealthCheck& check)
    {
        release = true;
        ASSERT_TRUE(eventually([&] { return !check.isRunning(); }));
        release = false;
    }

    QStringList rowIds(const HealthCheckView& view) const
    {
        QStringList ids;
        for (const QWidget* row : view.findChildren<QWidget*>(Qt::FindChildrenRecursively)) {
            if (row->findChild<QLabel*>(QStringLiteral("status"), Qt::FindDirectChildrenOnly))
                ids.append(row->objectName());
        }
        return ids;
    }

    void screenshot(HealthCheckView& view, const char* name)
    {
        shownPicture(view, {560, 620}, QString::fromLatin1(name));
    }

    std::atomic<bool> release = false;
    std::optional<Features::Battery::BatteryInfo> battery;
    QList<Features::Disks::Disk> volumes;
    HealthCheck::Sources sources;
};

} // namespace

TEST_F(HealthCheckViewTest, BeforeARunThenTheFindingsToReviewFirst)
{
    HealthCheck check(sources);
    QList<HealthFinding::Remedy> opened;
    HealthCheckView view(check, [&opened](HealthFinding::Remedy remedy) { opened.append(remedy); });
    const auto* header = view.findChild<QLabel*>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), "Reads what Tessary already watches. Nothing is changed.");
    EXPECT_EQ(view.toolbarButton()->button()->text(), "Check Now");
    EXPECT_TRUE(rowIds(view).isEmpty());
    screenshot(view, "health-check-before.png");

    volumes = {testVolume("Home", 100'000'000'000, 4'000'000'000)};
    check.run();
    EXPECT_TRUE(view.toolbarButton()->isLoading());
    finish(check);
    EXPECT_FALSE(view.toolbarButton()->isLoading());
    EXPECT_EQ(view.toolbarButton()->button()->text(), "Check Again");
    EXPECT_EQ(header->text(), check.report()->headline());
    EXPECT_EQ(header->text(), "2 things to review");
    // What to review leads, then the good, then what was not checked.
    EXPECT_EQ(rowIds(view), (QStringList{"storage", "network", "disk.health", "startup", "battery", "memory", "vpn",
                                         "sensors"}));
    screenshot(view, "health-check-review.png");

    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Open Cleanup"))
            button->click();
    }
    EXPECT_EQ(opened, QList{HealthFinding::Remedy::openCleanup});
}

TEST_F(HealthCheckViewTest, AllGoodShowsOnlyCheckMarksAndTheStartupButton)
{
    sources.published = [] {
        HealthCheck::Published published;
        published.thresholds = Core::Threshold::defaults();
        published.memoryPressureLevel = 0;
        published.network.interface = QStringLiteral("eth0");
        published.network.localIP = QStringLiteral("10.0.0.2");
        Features::Network::VPNConnection office;
        office.name = QStringLiteral("Office");
        office.status = Features::Network::VPNConnection::Status::connected;
        published.vpn = {office};
        Core::SensorReading cpu;
        cpu.name = QStringLiteral("CPU package");
        cpu.value = 52;
        published.temperatures = QList{cpu};
        return published;
    };
    battery = Features::Battery::BatteryInfo{};
    battery->healthPercentage = 93;
    battery->cycleCount = 212;
    volumes = {testVolume("Home", 500'000'000'000, 210'000'000'000)};
    HealthCheck check(sources);
    HealthCheckView view(check, {});
    check.run();
    finish(check);
    EXPECT_EQ(view.findChild<QLabel*>()->text(), "Nothing to review");
    EXPECT_EQ(rowIds(view).size(), 8);
    QStringList buttons;
    for (const QPushButton* button : view.findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, QStringList{"Open Autostart Folder"});
    screenshot(view, "health-check-all-good.png");
}
