#include "Platform/Desktop/Files/LinuxFileSharing.h"

#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"

#include <QDir>
#include <QFileInfo>

namespace Platform::Linux {

namespace {

const QString emailService = QStringLiteral("email");

// Relative folders of PATH are skipped: they would depend on where we run.
QString programInPath(const QString& name)
{
    const QStringList folders = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}

} // namespace

LinuxFileSharing::LinuxFileSharing()
    : m_emailProgram(programInPath(QStringLiteral("xdg-email")))
{
}

LinuxFileSharing::LinuxFileSharing(QString emailProgram)
    : m_emailProgram(std::move(emailProgram))
{
}

QList<ShareService> LinuxFileSharing::services() const
{
    if (m_emailProgram.isEmpty())
        return {};
    return {ShareService{emailService, QStringLiteral("Email"), QStringLiteral("envelope")}};
}

std::optional<QString> LinuxFileSharing::unavailableReason() const
{
    if (!m_emailProgram.isEmpty())
        return std::nullopt;
    return QStringLiteral("Files are shared here by e-mail through xdg-email, which is not installed.");
}

QStringList LinuxFileSharing::emailArguments(const QStringList& paths)
{
    QStringList arguments;
    for (const QString& path : paths)
        arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}

Base::Result<void> LinuxFileSharing::share(const QString& service, const QStringList& paths)
{
    if (service != emailService || m_emailProgram.isEmpty())
        return Base::failure(unavailableReason().value_or(QStringLiteral("That way of sharing is not offered here.")));
    if (!Base::LoggedLaunch::start({.executable = m_emailProgram, .arguments = emailArguments(paths)}, Base::Log::app()))
        return Base::failure(QStringLiteral("The e-mail program could not be started."));
    return {};
}

} // namespace Platform::Linux
