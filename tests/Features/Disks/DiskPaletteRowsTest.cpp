#include "Core/Beat/SharedTick.h"
#include "Features/Disks/DiskPaletteRows.h"
#include "Features/Disks/DiskService.h"

#include "Platform/Storage/Fake/FakeVolumeEjector.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <mutex>

using Features::Disks::Disk;

namespace {

Disk paletteVolume(const char* id, const char* name, bool internal, bool ejectable)
{
    Disk disk;
    disk.id = QString::fromLatin1(id);
    disk.url = QStringLiteral("/media/") + QString::fromLatin1(name);
    disk.name = QString::fromLatin1(name);
    disk.isInternal = internal;
    disk.isEjectable = ejectable;
    return disk;
}

} // namespace

TEST(DiskPaletteRows, OnlyEjectableVolumesGetARowThatEjectsThem)
{
    QStringList ejected;
    const QList<Shell::Action> rows = Features::Disks::DiskPaletteRows::rows(
        {paletteVolume("nvme0n1p2", "Data", true, false), paletteVolume("sdb1", "USB Stick", false, true)},
        [&ejected](const Disk& disk) { ejected << disk.id; });
    ASSERT_EQ(rows.size(), 1);
    const Shell::Action& stick = rows.first();
    EXPECT_EQ(stick.id(), QStringLiteral("disks.eject.sdb1"));
    EXPECT_EQ(stick.title(), QStringLiteral("Eject USB Stick"));
    EXPECT_EQ(stick.subtitle(), QStringLiteral("Disk"));
    EXPECT_EQ(stick.symbol(), QStringLiteral("eject"));
    EXPECT_EQ(stick.group(), QStringLiteral("Disks"));
    EXPECT_EQ(stick.keywords(), (QStringList{"unmount", "remove", "usb", "external", "usb stick"}));
    stick.run()();
    EXPECT_EQ(ejected, QStringList{"sdb1"});
}

TEST(DiskPaletteRows, AnOpeningListsWhatTheServiceHeldAndASlowSampleAddsItsVolumesLater)
{
    std::mutex mutex;
    QList<Disk> mounted{paletteVolume("sdb1", "USB Stick", false, true)};
    std::atomic<bool> hung = false;
    Platform::Fake::FakeVolumeEjector ejector;
    double seconds = 100;
    Core::SharedTick tick;
    Features::Disks::DiskService service(
        tick,
        {
            .volumes = [&] {
                // A hung mount: the sample waits, the palette does not.
                while (hung)
                    QThread::msleep(2);
                std::lock_guard lock(mutex);
                return mounted;
            },
            .counters = [](const QString&) { return std::nullopt; },
            .health = [](const QString&) { return std::nullopt; },
        },
        ejector, [&seconds] { return seconds; });
    const auto source = Features::Disks::DiskPaletteRows::source(service);

    hung = true;
    EXPECT_TRUE(source->rows({}).isEmpty());
    std::optional<QList<Shell::Action>> late;
    source->lateRows({}, [&late](const QList<Shell::Action>& rows) { late = rows; });
    EXPECT_FALSE(late);
    hung = false;
    ASSERT_TRUE(eventually([&] { return late.has_value(); }));
    ASSERT_EQ(late->size(), 1);
    EXPECT_EQ(late->first().id(), QStringLiteral("disks.eject.sdb1"));

    // The next opening lists the stick at once and late rows bring only what is new.
    {
        std::lock_guard lock(mutex);
        mounted.append(paletteVolume("sdc1", "Camera", false, true));
    }
    const QList<Shell::Action> opened = source->rows({});
    ASSERT_EQ(opened.size(), 1);
    late.reset();
    source->lateRows({}, [&late](const QList<Shell::Action>& rows) { late = rows; });
    ASSERT_TRUE(eventually([&] { return late.has_value(); }));
    ASSERT_EQ(late->size(), 1);
    EXPECT_EQ(late->first().title(), QStringLiteral("Eject Camera"));

    opened.first().run()();
    EXPECT_TRUE(eventually([&] { return ejector.ejected() == QStringList{"sdb1"}; }));
}
