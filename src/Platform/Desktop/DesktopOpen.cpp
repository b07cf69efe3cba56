#include "Platform/Desktop/DesktopOpen.h"

#include "Base/Log/Log.h"
#include "Base/Process/LoggedLaunch.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

namespace {

// What the address is, as a sentence names it.
QString desktopOpenSubject(const QUrl& address)
{
    if (!address.isLocalFile())
        return QStringLiteral("this address");
    return QFileInfo(address.toLocalFile()).isDir() ? QStringLiteral("this folder") : QStringLiteral("this file");
}

} // namespace

std::optional<QString> DesktopOpen::failure(const QUrl& address, int status)
{
    const QString subject = desktopOpenSubject(address);
    switch (status) {
    case 0: return std::nullopt;
    // xdg-open's own codes: a missing file, a missing tool, a failed action.
    case 2: return QStringLiteral("Nothing was opened: %1 is not there any more.").arg(subject);
    case 3: return QStringLiteral("Nothing on this computer opens %1.").arg(subject);
    default: return QStringLiteral("The program chosen for %1 did not open it.").arg(subject);
    }
}

void DesktopOpen::open(const QUrl& address, Failed failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const Base::Logger& log = address.isLocalFile() ? Base::Log::files() : Base::Log::app();
    if (opener.isEmpty()) {
        log.error("xdg-open is not installed; nothing was opened");
        if (failed)
            failed(QStringLiteral("Nothing on this computer opens %1: xdg-open is not installed.")
                       .arg(desktopOpenSubject(address)));
        return;
    }
    const QString argument = address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded);
    Base::ChildProcess::Launch launch{.executable = opener, .arguments = {argument}};
    const bool started = Base::LoggedLaunch::start(launch, log, [address, failed](Base::LoggedLaunch::Ending ending) {
        const std::optional<QString> sentence = failure(address, ending.signalled ? -1 : ending.status);
        if (sentence && failed)
            failed(*sentence);
    });
    if (!started) {
        log.error("xdg-open could not be started");
        if (failed)
            failed(*failure(address, -1));
    }
}

} // namespace Platform
