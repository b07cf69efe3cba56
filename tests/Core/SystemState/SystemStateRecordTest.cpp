#include "Core/SystemState/SystemStateRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

TEST(SystemStateRecord, KeepsAreasApartOwnerOnlyAndSetsAnUnreadableFileAside)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("system-state.json"));
    Core::SystemStateRecord record(path);
    // Forgetting what was never kept writes nothing.
    EXPECT_TRUE(record.write(QStringLiteral("displays"), {}));
    EXPECT_FALSE(QFile::exists(path));

    const QJsonObject volumes{{QStringLiteral("apps"), QJsonObject{{QStringLiteral("x"), 1}}}};
    ASSERT_TRUE(record.write(QStringLiteral("streamVolumes"), volumes));
    ASSERT_TRUE(record.write(QStringLiteral("displays"), QJsonObject{{QStringLiteral("off"), true}}));
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), QFile::Permissions{});
    ASSERT_TRUE(record.write(QStringLiteral("displays"), {}));
    EXPECT_EQ(Core::SystemStateRecord(path).read(QStringLiteral("streamVolumes")), volumes);
    EXPECT_TRUE(record.read(QStringLiteral("displays")).isEmpty());

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("{\"streamVolumes\": [");
    broken.close();
    EXPECT_TRUE(record.read(QStringLiteral("streamVolumes")).isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("system-state.json.corrupt-*")}, QDir::Files).size(), 1);
    EXPECT_TRUE(record.write(QStringLiteral("streamVolumes"), volumes));
    EXPECT_EQ(record.read(QStringLiteral("streamVolumes")), volumes);
}

// Features keep records of their own over the one file, some written off
// the GUI thread: no write may undo another area's.
TEST(SystemStateRecord, RecordsOverOneFileWrittenFromTwoThreadsKeepEveryArea)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("system-state.json"));
    constexpr int writes = 40;
    const auto writeAll = [&](const QString& area) {
        Core::SystemStateRecord record(path);
        for (int i = 1; i <= writes; ++i)
            record.write(area, {{QStringLiteral("n"), i}});
    };
    std::thread other(writeAll, QStringLiteral("touchpadClickMethod"));
    writeAll(QStringLiteral("focusDoNotDisturb"));
    other.join();
    Core::SystemStateRecord record(path);
    EXPECT_EQ(record.read(QStringLiteral("touchpadClickMethod")).value(QStringLiteral("n")), writes);
    EXPECT_EQ(record.read(QStringLiteral("focusDoNotDisturb")).value(QStringLiteral("n")), writes);
}
