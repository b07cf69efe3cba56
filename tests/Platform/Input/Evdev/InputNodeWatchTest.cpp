#include "Platform/Input/Evdev/InputNodeWatch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(InputNodeWatch, ReportsNewEventNodesOnlyWhileWatching)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Platform::Linux::InputNodeWatch watch(folder.path());
    QSignalSpy added(&watch, &Platform::Linux::InputNodeWatch::nodeAdded);

    touch(folder.filePath(QStringLiteral("event3"))); // before the watch starts
    ASSERT_TRUE(watch.start());
    touch(folder.filePath(QStringLiteral("mouse1"))); // the legacy node of the same mouse
    QDir(folder.path()).mkdir(QStringLiteral("event-folder"));
    touch(folder.filePath(QStringLiteral("event7")));
    ASSERT_TRUE(added.wait(2000));
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), folder.filePath(QStringLiteral("event7")));

    watch.stop();
    touch(folder.filePath(QStringLiteral("event8")));
    EXPECT_FALSE(added.wait(200));
    EXPECT_EQ(added.count(), 1);
}

TEST(InputNodeWatch, AFolderThatIsMissingCannotBeWatched)
{
    Platform::Linux::InputNodeWatch watch(QStringLiteral("/nonexistent/input"));
    EXPECT_FALSE(watch.start());
    EXPECT_FALSE(watch.isWatching());
}
