#include "Platform/Applications/ProcAppProcesses.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

TEST(ProcAppProcesses, AChildStartedFromAnAppImageCounts)
{
    const QString appImage = QStringLiteral("/tmp/probe-%1.AppImage").arg(QCoreApplication::applicationPid());
    const QString id = QStringLiteral("org.example.Unlikely%1").arg(QCoreApplication::applicationPid());
    Platform::Linux::ProcAppProcesses processes;
    EXPECT_FALSE(processes.anyRuns(id, appImage));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("APPIMAGE"), appImage);
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    EXPECT_TRUE(processes.anyRuns(id, appImage));
    EXPECT_FALSE(processes.anyRuns(id, appImage + QStringLiteral(".old")));
    child.kill();
    child.waitForFinished();
}

TEST(ProcAppProcesses, NamesEachExecutableAndKnowsWhichProcessesAreThere)
{
    Platform::Linux::ProcAppProcesses processes;
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const qint32 pid = qint32(child.processId());
    const QSet<QString> executables = processes.runningExecutables();
    EXPECT_TRUE(executables.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    EXPECT_TRUE(executables.contains(QStringLiteral("sleep")));
    EXPECT_TRUE(processes.exists(pid));
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_FALSE(processes.exists(pid));
    EXPECT_FALSE(processes.exists(0));
    EXPECT_FALSE(processes.exists(-1));
}
