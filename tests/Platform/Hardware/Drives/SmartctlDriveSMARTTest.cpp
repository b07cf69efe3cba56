#include "Platform/Hardware/Drives/SmartctlDriveSMART.h"
#include "Platform/System/SystemCommands.h"
#include "Support/BuildPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::SystemCommand;
using Platform::Linux::SmartctlDriveSMART;

namespace {

class SmartctlDriveSMARTTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_commands.setPath(SystemCommand::smartctl, fixturePath(QStringLiteral("bin/smartctl")));
        qputenv("SMARTCTL_RECORD", m_folder.filePath(QStringLiteral("record")).toUtf8());
    }
    void TearDown() override { qunsetenv("SMARTCTL_RECORD"); }

    QStringList calls() const
    {
        QFile file(m_folder.filePath(QStringLiteral("record")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }

    QTemporaryDir m_folder;
    Platform::SystemCommands m_commands;
    SmartctlDriveSMART m_reader{m_commands};
};

} // namespace

TEST_F(SmartctlDriveSMARTTest, ReadsAnNVMeDrivesHealthLog)
{
    const std::optional<CDiskSMARTData> data = m_reader.readNVMe(QStringLiteral("nvme0n1"));
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(data->temperatureCelsius, 36.85);
    EXPECT_EQ(data->powerOnHours, 4321u);
    EXPECT_EQ(calls(), QStringList{QStringLiteral("--json --attributes /dev/nvme0n1")});
}

TEST_F(SmartctlDriveSMARTTest, AnATADriveHasNoNVMeLogButItsOwnReport)
{
    EXPECT_FALSE(m_reader.readNVMe(QStringLiteral("sda")));
    const std::optional<CDiskSMARTData> data = m_reader.readATA(QStringLiteral("sda"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->mediaErrors, 3u);
    EXPECT_EQ(calls().last(), QStringLiteral("--json --smart=on --health --attributes /dev/sda"));
}

TEST_F(SmartctlDriveSMARTTest, ADiskThatCannotBeOpenedGivesNothingAndAFailingOneItsWarning)
{
    EXPECT_FALSE(m_reader.readATA(QStringLiteral("sdb")));
    EXPECT_FALSE(m_reader.readATA(QStringLiteral("sdz")));
    EXPECT_EQ(m_reader.readATA(QStringLiteral("sdc"))->criticalWarning, 1);
}

TEST_F(SmartctlDriveSMARTTest, NamesThatAreNotBareDiskNamesRunNothing)
{
    for (const QString& name : {QStringLiteral("../sda"), QStringLiteral("sda/../sdb"), QStringLiteral("sda b"), QString(),
                                QStringLiteral("/dev/sda"), QStringLiteral(".."), QStringLiteral("sda\n")}) {
        EXPECT_FALSE(m_reader.readATA(name)) << name.toStdString();
        EXPECT_FALSE(m_reader.readNVMe(name)) << name.toStdString();
    }
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(SmartctlDriveSMART::isDiskName(QStringLiteral("dm-0")));
}

TEST_F(SmartctlDriveSMARTTest, WithoutSmartmontoolsNothingIsRead)
{
    m_commands.setPath(SystemCommand::smartctl, m_folder.filePath(QStringLiteral("smartctl")));
    EXPECT_FALSE(m_reader.readNVMe(QStringLiteral("nvme0n1")));
    EXPECT_FALSE(m_reader.readATA(QStringLiteral("sda")));
}
