#include "Support/DisplayProcess.h"

#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

void DisplayProcess::run(const QString& test, const char* variable, const QStringList& serverArguments)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    VirtualDisplay display(serverArguments);
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    runOn(display.name(), display.environment(), test, variable);
}

void DisplayProcess::runOn(const QByteArray& displayName, const QProcessEnvironment& displayEnvironment,
                           const QString& test, const char* variable, int boundMs)
{
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(displayEnvironment);
    environment.insert(QString::fromLatin1(variable), QString::fromUtf8(displayName));
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--gtest_filter=") + test});
    const bool finished = copy.waitForFinished(boundMs);
    if (!finished) {
        copy.kill();
        copy.waitForFinished(5000);
    }
    ASSERT_TRUE(finished) << "The child " << test.toStdString() << " did not end within " << boundMs << " ms:\n"
                          << copy.readAll().toStdString();
    const QString output = QString::fromUtf8(copy.readAll());
    // A child that skipped, for whatever reason, did not test what its parent claims.
    const bool passed = copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
                        && output.contains(QLatin1String("[  PASSED  ] 1 test"));
    EXPECT_TRUE(passed) << "The child " << test.toStdString() << " did not pass (status " << copy.exitCode()
                        << "):\n"
                        << output.toStdString();
}

bool DisplayProcess::isTheCopy(const char* variable)
{
    return !qgetenv(variable).isEmpty() && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool DisplayProcess::focusToTypeInto(QWidget& field)
{
    field.resize(400, 40);
    field.show();
    field.activateWindow();
    field.setFocus();
    return eventually([&] { return field.hasFocus() && field.isActiveWindow(); }, 10000);
}
