#include "Platform/Hardware/Drives/SmartctlDriveSMART.h"

#include "Base/Process/Subprocess.h"
#include "Platform/Hardware/Drives/SmartctlReport.h"
#include "Platform/System/SystemCommands.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Platform::Linux {

namespace {

// A drive asleep takes a few seconds to answer.
constexpr double timeoutSeconds = 10;

} // namespace

SmartctlDriveSMART::SmartctlDriveSMART(const SystemCommands& commands)
    : m_commands(commands)
{
}

bool SmartctlDriveSMART::isDiskName(const QString& diskName)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    return name.match(diskName).hasMatch();
}

std::optional<QByteArray> SmartctlDriveSMART::report(const QString& diskName, const QStringList& options) const
{
    const QString tool = m_commands.path(SystemCommand::smartctl);
    if (!isDiskName(diskName) || !QFileInfo(tool).isExecutable())
        return std::nullopt;
    const QStringList arguments = QStringList{QStringLiteral("--json")} + options + QStringList{QStringLiteral("/dev/") + diskName};
    const std::optional<Base::Subprocess::Output> output = Base::Subprocess::run(tool, arguments, timeoutSeconds);
    if (!output)
        return std::nullopt;
    // The exit status is a set of flags that also mark a drive's own
    // complaints; what the report holds tells whether it was read.
    return output->standardOut.toUtf8();
}

std::optional<CDiskSMARTData> SmartctlDriveSMART::readNVMe(const QString& diskName)
{
    const std::optional<QByteArray> json = report(diskName, {QStringLiteral("--attributes")});
    return json ? SmartctlReport::nvme(*json) : std::nullopt;
}

std::optional<CDiskSMARTData> SmartctlDriveSMART::readATA(const QString& diskName)
{
    const std::optional<QByteArray> json =
        report(diskName, {QStringLiteral("--smart=on"), QStringLiteral("--health"), QStringLiteral("--attributes")});
    return json ? SmartctlReport::ata(*json) : std::nullopt;
}

} // namespace Platform::Linux
