#include "Support/DisplayProcess.h"

#include "Support/Eventually.h"
#include "Support/TestCopy.h"
#include "Support/VirtualDisplay.h"

#include <QGuiApplication>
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
    QProcessEnvironment environment = displayEnvironment;
    environment.insert(QString::fromLatin1(variable), QString::fromUtf8(displayName));
    TestCopy::run(test, {QStringLiteral("-platform"), QStringLiteral("xcb")}, environment, TestCopy::Skipped::fails,
                  boundMs);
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
