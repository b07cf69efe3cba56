#include "Features/Disks/DiskService.h"
#include "Features/Disks/UI/DisksSection.h"
#include "Platform/Storage/Fake/FakeVolumeEjector.h"
#include "Support/Eventually.h"

#include <QAbstractButton>
#include <QLabel>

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

} // namespace

TEST(DisksSection, ShowsEachVolumeAndARefusedEjectsReasonForScreenshots)
{
    DiskHealth worn;
    worn.mediaErrors = 3;
    QList<Disk> disks{fixtureDisk("nvme0n1p2", "/", 512'000'000'000, 120'000'000'000, false),
                      fixtureDisk("sdb1", "Backup", 2'000'000'000'000, 90'000'000'000, true)};
    Platform::Fake::FakeVolumeEjector ejector;
    ejector.refuse("sdb1", "Error unmounting /dev/sdb1: target is busy.");
    DiskService service({[&] { return disks; }, [](const QString&) { return std::nullopt; },
                         [&](const QString& name) { return name == "sdb1" ? std::optional(worn) : std::nullopt; }},
                        ejector, [] { return 0.0; });
    DisksSection section(service);
    section.resize(340, 200);
    service.start(3600);
    ASSERT_TRUE(eventually([&] { return service.disks().size() == 2; }));
    QCoreApplication::processEvents();

    const auto buttons = section.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    buttons.first()->click();
    EXPECT_EQ(section.errorLabel()->text(), "Could not eject Backup. Error unmounting /dev/sdb1: target is busy.");
    QStringList texts;
    for (const QLabel* label : section.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("3 media errors"));
    EXPECT_TRUE(texts.contains("Backup"));

    section.adjustSize();
    const QImage image = section.grab().toImage();
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.save(folder + QStringLiteral("/disks-section.png"));
}
