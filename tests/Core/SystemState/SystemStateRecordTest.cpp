#include "Core/SystemState/SystemStateRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
