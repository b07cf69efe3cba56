#include "Support/DesktopCopy.h"

#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>

DesktopCopy::DesktopCopy(const WindowManagedDisplay& desktop, const QString& testName, const char* variable,
                         const QString& value)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(desktop.environment());
    environment.insert(QString::fromLatin1(variable), value);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--gtest_filter=") + testName});
}

bool DesktopCopy::isCopy()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString DesktopCopy::valueInCopy(const char* variable)
{
    return isCopy() ? qEnvironmentVariable(variable) : QString();
}

QRegularExpressionMatch DesktopCopy::printed(const QString& pattern, int timeoutMs)
{
    const QRegularExpression expression(pattern);
    QRegularExpressionMatch found;
    eventually([&] {
        found = expression.match(read());
        return found.hasMatch();
    }, timeoutMs);
    return found;
}

const QString& DesktopCopy::read()
{
    m_process.waitForReadyRead(20);
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

bool DesktopCopy::passed(int timeoutMs)
{
    const bool ended = m_process.waitForFinished(timeoutMs);
    m_output += QString::fromUtf8(m_process.readAll());
    return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0
        && m_output.contains(QLatin1String("[  PASSED  ] 1 test"));
}
