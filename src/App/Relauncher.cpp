#include "App/Relauncher.h"

#include "Base/Log/Log.h"
#include "Base/Process/ChildProcess.h"
#include "Base/SystemError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>


namespace App {

namespace {

const QString shell = QStringLiteral("/bin/sh");
// $0 is the executable, $1 the process to wait for; $2, when given, the disk
// image, which has no meaning here.
const QString waitThenStart = QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do /bin/sleep 0.2; done; exec \"$0\"");

void relaunchWith(const Relauncher::Command& command)
{
    if (Relauncher::start(command))
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

void Relauncher::relaunch()
{
    relaunchWith(command(QCoreApplication::applicationFilePath(), QCoreApplication::applicationPid()));
}

void Relauncher::relaunch(const QString& executable, const QString& diskImage)
{
    relaunchWith(command(executable, QCoreApplication::applicationPid(), diskImage));
}

Relauncher::Command Relauncher::command(const QString& executable, qint64 pid)
{
    return {shell, {QStringLiteral("-c"), waitThenStart, QFileInfo(executable).absoluteFilePath(), QString::number(pid)}};
}

Relauncher::Command Relauncher::command(const QString& executable, qint64 pid, const QString& diskImage)
{
    Command withImage = command(executable, pid);
    withImage.arguments.append(diskImage);
    return withImage;
}

std::optional<qint64> Relauncher::start(const Command& command)
{
    Base::ChildProcess::Launch launch;
    launch.executable = command.program;
    launch.arguments = command.arguments;
    int failure = 0;
    const std::optional<pid_t> pid = Base::ChildProcess::startDetached(launch, &failure);
    if (!pid) {
        Base::Log::app().error("Could not arrange a relaunch: {}",
                         Base::pub(Base::systemErrorText(failure)));
        return std::nullopt;
    }
    return qint64(*pid);
}

} // namespace App
