#include "Features/ProblemReport/MailComposer.h"

#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"

#include <QDir>
#include <QFileInfo>

namespace Features::ProblemReport {

std::optional<QString> MailComposer::program(const QString& path)
{
    for (const QString& folder : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isRelativePath(folder))
            continue;
        const QFileInfo candidate(folder + QStringLiteral("/xdg-email"));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return std::nullopt;
}

QStringList MailComposer::arguments(const QString& subject, const QString& body, const QString& attachment,
                                    const QString& address)
{
    return {QStringLiteral("--subject"), subject, QStringLiteral("--body"), body,
            QStringLiteral("--attach"), attachment, address};
}

bool MailComposer::compose(const QString& subject, const QString& body, const QString& attachment, const QString& address)
{
    const std::optional<QString> xdgEmail = program(qEnvironmentVariable("PATH"));
    return xdgEmail
        && Base::LoggedLaunch::start({.executable = *xdgEmail, .arguments = arguments(subject, body, attachment, address)},
                                     Base::Log::app());
}

} // namespace Features::ProblemReport
