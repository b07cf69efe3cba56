#include "Platform/System/ShellPath.h"

#include "Base/Process/Subprocess.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr double shellProbeTimeout = 5;

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString passwordDatabaseShell()
{
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_shell ? QString::fromLocal8Bit(entry->pw_shell) : QString();
}

} // namespace

QString ShellPath::defaultShell()
{
    QString shell = qEnvironmentVariable("SHELL");
    if (shell.isEmpty())
        shell = passwordDatabaseShell();
    return shell.isEmpty() ? QStringLiteral("/bin/sh") : shell;
}

std::optional<QString> ShellPath::resolve()
{
    return resolve(defaultShell());
}

std::optional<QString> ShellPath::resolve(const QString& shell)
{
    if (!isExecutableFile(shell))
        return std::nullopt;
    const QString probe = QStringLiteral("printf '%1'; /usr/bin/printenv PATH; printf '%1'").arg(marker);
    const auto output = Base::Subprocess::run(shell, {QStringLiteral("-i"), QStringLiteral("-l"),
                                                      QStringLiteral("-c"), probe},
                                              shellProbeTimeout);
    if (!output)
        return std::nullopt;
    const QString text = output->standardOut.isEmpty() ? output->standardError : output->standardOut;
    return extract(text.trimmed(), marker);
}

std::optional<QString> ShellPath::extract(QStringView text, QStringView marker)
{
    if (marker.isEmpty())
        return std::nullopt;
    const qsizetype closing = text.lastIndexOf(marker);
    if (closing < 0)
        return std::nullopt;
    // Searched in a copy: a view's search for a one-character marker can look past the view's end.
    const qsizetype opening = text.first(closing).toString().lastIndexOf(marker);
    if (opening < 0)
        return std::nullopt;
    const qsizetype start = opening + marker.size();
    const QString value = text.sliced(start, closing - start).trimmed().toString();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace Platform
