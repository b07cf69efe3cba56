#include "Core/Services/CoreServices.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Disks/DiskService.h"
#include "Features/Disks/UI/DiskHealthBadge.h"
#include "Features/Disks/UI/DiskVolumeCard.h"
#include "Features/Disks/UI/DisksFeature.h"
#include "Features/Disks/UI/DisksSection.h"
#include "Platform/Storage/Fake/FakeVolumeEjector.h"
#include "Platform/Storage/UDisksVolumeEjector.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Support/Eventually.h"
#include "Support/FakeUDisks.h"
#include "Support/FeatureTestContext.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/ShownPicture.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Features::Disks;

namespace {

Disk fixtureDisk(const QString& id, const QString& name, qint64 total, qint64 free, bool ejectable)
{
    Disk disk;
    disk.id = id;
    disk.url = "/media/ana/" + name;
    disk.name = name;
    disk.format = "Ext4";
    disk.isInternal = !ejectable;
    disk.isEjectable = ejectable;
    disk.totalBytes = total;
    disk.freeBytes = free;
    return disk;
}

// A disk service over a list the test changes, polled at once on start.
struct DisksRig {
    explicit DisksRig(Platform::VolumeEjector& ejector)
        : service(tick, {[this] { return disks; }, [](const QString&) { return std::nullopt; },
                   [this](const QString& name) {
                       return health.contains(name) ? std::optional(health.value(name)) : std::nullopt;
                   }},
                  ejector, [] { return 0.0; })
    {
    }

    void publish(QList<Disk> next)
    {
        disks = std::move(next);
        const qsizetype before = updates;
        QObject::connect(&service, &DiskService::disksChanged, &service, [this] { ++updates; }, Qt::SingleShotConnection);
        if (service.isRunning())
            service.stop();
        service.start(3600);
        eventually([&] { return updates > before; });
    }

    QList<Disk> disks;
    QHash<QString, DiskHealth> health;
    qsizetype updates = 0;
    Core::SharedTick tick;
    DiskService service;
};

bool isLastCard(const DisksSection& section, const QWidget* card)
{
    auto* column = qobject_cast<QVBoxLayout*>(section.layout());
    return column && column->itemAt(column->count() - 1)->widget() == card;
}

} // namespace

TEST(DisksSection, WithoutVolumesOnlyTheEmptyCardThenTheTwoWaysOut)
{
    Platform::Fake::FakeVolumeEjector ejector;
    DisksRig rig(ejector);
    DisksSection section(rig.service, {});
    EXPECT_TRUE(section.volumeCards().isEmpty());
    EXPECT_FALSE(section.emptyCard()->isHidden());
    EXPECT_EQ(section.reclaimLine()->text(), "npm, Docker, Homebrew and the rest");
    EXPECT_TRUE(section.errorCard()->isHidden());
}

TEST(DisksSection, CardsShowEjectAndHealthOnlyWhereTheVolumeHasThem)
{
    Platform::Fake::FakeVolumeEjector ejector;
    DisksRig rig(ejector);
    DiskHealth cool;
    rig.health.insert("nvme0n1p2", cool); // health without a temperature
    rig.publish({fixtureDisk("nvme0n1p2", "Root", 512'000'000'000, 20'000'000'000, false),
                 fixtureDisk("sdb1", "Backup", 2'000'000'000'000, 900'000'000'000, true)});
    DisksSection section(rig.service, {});
    ASSERT_EQ(section.volumeCards().size(), 2);
    EXPECT_TRUE(section.emptyCard()->isHidden());
    const DiskVolumeCard* root = section.volumeCards()[0];
    EXPECT_EQ(root->ejectButton(), nullptr);
    EXPECT_FALSE(root->badge()->isHidden());
    EXPECT_EQ(root->badge()->text(), "Healthy");
    EXPECT_TRUE(root->temperatureLabel()->isHidden());
    EXPECT_EQ(root->storageLabel()->text(), "492 GB / 512 GB");
    EXPECT_EQ(root->readLabel()->text(), "—");
    const DiskVolumeCard* backup = section.volumeCards()[1];
    ASSERT_NE(backup->ejectButton(), nullptr);
    EXPECT_TRUE(backup->badge()->isHidden());
    EXPECT_EQ(backup->kindLabel()->text(), "External - Ext4");
}

// A refusal from udisks itself reaches the section's error card, which stays
// last while the volume cards go on updating in place.
class DisksSectionEject : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-disks-section"));
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/UDisks2", &udisks, QDBusConnection::SubPath));
        ASSERT_TRUE(server.registerService("org.freedesktop.UDisks2"));
    }
    void TearDown() override
    {
        server.unregisterObject("/org/freedesktop/UDisks2");
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-disks-section"));
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    FakeUDisks udisks;
};

TEST_F(DisksSectionEject, ARefusedEjectShowsTheDaemonsReasonLastWhileVolumesUpdate)
{
    udisks.busy = true;
    Platform::Linux::UDisksVolumeEjector ejector(bus.address());
    DisksRig rig(ejector);
    DiskHealth worn;
    worn.mediaErrors = 3;
    worn.temperatureCelsius = 41.4;
    rig.health.insert("sdb1", worn);
    rig.publish({fixtureDisk("nvme0n1p2", "Root", 512'000'000'000, 20'000'000'000, false),
                 fixtureDisk("sdb1", "Backup", 2'000'000'000'000, 90'000'000'000, true)});
    DisksSection section(rig.service, {});
    section.resize(360, 600);

    section.volumeCards()[1]->ejectButton()->click();
    ASSERT_TRUE(eventually([&] { return !section.errorCard()->isHidden(); }));
    EXPECT_EQ(section.errorLabel()->text(), "Could not eject Backup. Error unmounting /dev/sdb1: target is busy.");
    EXPECT_TRUE(isLastCard(section, section.errorCard()));

    const DiskVolumeCard* before = section.volumeCards()[0];
    Disk fuller = fixtureDisk("nvme0n1p2", "Root", 512'000'000'000, 10'000'000'000, false);
    rig.publish({fuller, fixtureDisk("sdb1", "Backup", 2'000'000'000'000, 90'000'000'000, true)});
    EXPECT_EQ(section.volumeCards()[0], before);
    EXPECT_EQ(section.volumeCards()[0]->storageLabel()->text(), "502 GB / 512 GB");
    EXPECT_FALSE(section.errorCard()->isHidden());
    EXPECT_TRUE(isLastCard(section, section.errorCard()));
    const DiskHealthBadge* badge = section.volumeCards()[1]->badge();
    EXPECT_EQ(badge->text(), "Check");
    EXPECT_TRUE(badge->toolTip().startsWith("3 media errors\n"));
    EXPECT_EQ(section.volumeCards()[1]->temperatureLabel()->text(), "41°C");

    shownPicture(section, section.sizeHint(), QStringLiteral("disks-section.png"));
}

// "Look" leaves through the panel's way to the cleanup page; "Choose" opens
// the applications page at its Apps tab and leaves the panel alone.
TEST(DisksSection, LookGoesThroughThePanelAndChooseOpensTheAppsTabItself)
{
    FeatureTestContext features;
    features.install<DisksFeature>(features.fakes(), features.core().beat());
    const Shell::Contributions::PanelSection* entry = features.contributions().panelSection(Core::PanelSection::disks);
    ASSERT_TRUE(entry && entry->makeLeading);
    std::optional<Shell::MainDestination> leftFor;
    std::unique_ptr<QWidget> view(entry->makeLeading([&](std::optional<Shell::MainDestination> page) { leftFor = page; }));
    auto* section = qobject_cast<DisksSection*>(view.get());
    ASSERT_NE(section, nullptr);

    section->lookButton()->click();
    EXPECT_EQ(leftFor, Shell::MainDestination::storage);

    leftFor.reset();
    UI::MainWindowController& mainWindow = features.context().mainWindow;
    mainWindow.navigation().setApplicationsTab(Shell::ApplicationsTab::updates);
    section->chooseButton()->click();
    EXPECT_EQ(leftFor, std::nullopt);
    EXPECT_EQ(mainWindow.navigation().applicationsTab(), Shell::ApplicationsTab::apps);
    EXPECT_EQ(mainWindow.navigation().destination(), Shell::MainDestination::applications);
    EXPECT_TRUE(mainWindow.window() && mainWindow.window()->isVisible());
}
