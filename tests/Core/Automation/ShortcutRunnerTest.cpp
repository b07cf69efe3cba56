#include "Core/Automation/ShortcutRunner.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;
using Platform::SystemCommand;

namespace {

class ShortcutRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTool(fixturePath(QStringLiteral("bin/shortcuts")));
        qputenv("SHORTCUTS_RECORD", record().toUtf8());
        log().clear();
    }
    void TearDown() override
    {
        qunsetenv("SHORTCUTS_RECORD");
        qunsetenv("SHORTCUTS_NAMES");
    }
    static void useTool(const QString& path) { FakeBackends::installed().system().systemCommands().setPath(SystemCommand::shortcuts, path); }
    static Platform::Fake::FakeLogSink& log() { return FakeBackends::installed().fakeLogSink(); }
    QString record() const { return m_folder.filePath(QStringLiteral("record")); }
    QByteArray recorded() const
    {
        QFile file(record());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    Core::ShortcutRunner runner{FakeBackends::installed().system().systemCommands()};
};

} // namespace

TEST_F(ShortcutRunnerTest, ArgumentsTrimTheNameAndRefuseBlankOnes)
{
    EXPECT_EQ(Core::ShortcutRunner::arguments(QStringLiteral("  Morning \n")), (QStringList{QStringLiteral("run"), QStringLiteral("Morning")}));
    EXPECT_FALSE(Core::ShortcutRunner::arguments(QStringLiteral(" \n\t ")));
    EXPECT_FALSE(Core::ShortcutRunner::arguments(QString()));
}

TEST_F(ShortcutRunnerTest, RunsTheTrimmedNameWithoutWaiting)
{
    runner.run(QStringLiteral("  Focus On "));
    EXPECT_TRUE(eventually([&] { return recorded() == "run|Focus On"; }));
}

TEST_F(ShortcutRunnerTest, BlankNameStartsNothingAndLogsNothing)
{
    runner.run(QStringLiteral("  \n"));
    QThread::msleep(100);
    EXPECT_TRUE(recorded().isEmpty());
    EXPECT_TRUE(log().messages().isEmpty());
}

TEST_F(ShortcutRunnerTest, FailingShortcutLogsItsStatusOnce)
{
    runner.run(QStringLiteral("Broken"));
    ASSERT_TRUE(eventually([&] { return !log().messages().isEmpty(); }));
    QThread::msleep(50);
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("A Shortcut did not run: status 5")});
    EXPECT_EQ(log().entries().first().level, Base::LogLevel::error);
}

TEST_F(ShortcutRunnerTest, MissingToolIsLoggedAndListsNothing)
{
    useTool(QStringLiteral("/nonexistent/shortcuts"));
    runner.run(QStringLiteral("Morning"));
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("Could not run the Shortcut: No such file or directory")});
    EXPECT_FALSE(runner.names());
}

TEST_F(ShortcutRunnerTest, NamesComeInTheToolsOrderWithoutEmptyOnes)
{
    qputenv("SHORTCUTS_NAMES", "Zeta\n Alpha \n\nMorning\n");
    EXPECT_EQ(runner.names(), (QStringList{QStringLiteral("Zeta"), QStringLiteral(" Alpha "), QStringLiteral("Morning")}));
    qputenv("SHORTCUTS_NAMES", "");
    EXPECT_EQ(runner.names(), QStringList());
}
