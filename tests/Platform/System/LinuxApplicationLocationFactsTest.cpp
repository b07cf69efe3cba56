#include "Platform/System/LinuxApplicationLocationFacts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::Linux::LinuxApplicationLocationFacts;

TEST(LinuxApplicationLocationFacts, ReadsThisProgramsPlaceFromTheSystem)
{
    LinuxApplicationLocationFacts facts;
    const QString executable = facts.executablePath();
    EXPECT_EQ(executable, QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());

    const std::optional<Platform::ApplicationLocationFacts::Volume> volume = facts.volume(executable);
    ASSERT_TRUE(volume);
    EXPECT_TRUE(executable.startsWith(volume->mountPoint == "/" ? QString("/") : volume->mountPoint + "/"))
        << qPrintable(volume->mountPoint);
    EXPECT_FALSE(volume->readOnly) << "the build folder is written to";
    EXPECT_EQ(facts.volume("/no/such/folder/tessary"), std::nullopt);

    const std::optional<Platform::ApplicationLocationFacts::Volume> proc = facts.volume("/proc/self/status");
    ASSERT_TRUE(proc);
    EXPECT_EQ(proc->mountPoint, "/proc");

    QTemporaryDir folder;
    QFile manifest(folder.filePath("CMakeLists.txt"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    EXPECT_TRUE(facts.fileExists(manifest.fileName()));
    EXPECT_FALSE(facts.fileExists(folder.path())) << "a folder is no manifest";
}
