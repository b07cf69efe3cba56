#include "Platform/Applications/ProcAppProcesses.h"

#include <QCoreApplication>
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
