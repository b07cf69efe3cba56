#include "Features/Servers/TerminalLauncher.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Files/PrivateFolder.h"
#include "Base/Log/Log.h"
#include "Base/Process/ChildProcess.h"
#include "Base/Process/LoggedLaunch.h"
#include "Platform/Desktop/DesktopSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Servers {

namespace {

const QString systemTerminalPath = QStringLiteral("/usr/bin/x-terminal-emulator");
const QByteArray scriptHeader = "#!/bin/sh\n# Written by Tessary to open a connection. Safe to delete.\n";
constexpr double scriptLifetime = 20;

// GNOME's choice, read in-process from the settings store: asking the
// gsettings program would wait on it.
std::optional<QString> gnomeTerminal(Platform::DesktopSettings& settings)
{
    const std::optional<QVariant> value =
        settings.read(QStringLiteral("org.gnome.desktop.default-applications.terminal"), QStringLiteral("exec"));
    const QString name = value ? value->toString().trimmed() : QString();
    if (name.isEmpty() || name.contains(u' '))
        return std::nullopt;
    const QString path = name.startsWith(u'/') ? name : QStandardPaths::findExecutable(name);
    if (path.isEmpty() || !QFileInfo(path).isExecutable())
        return std::nullopt;
    return path;
}

} // namespace

TerminalLauncher::TerminalLauncher(Environment environment) : m_environment(std::move(environment)) {}

TerminalLauncher TerminalLauncher::system(std::function<TerminalChoice::App()> choice, Platform::DesktopSettings& settings)
{
    return TerminalLauncher(Environment{
        .choice = std::move(choice),
        .systemTerminal = []() -> std::optional<QString> {
            if (QFileInfo(systemTerminalPath).isExecutable())
                return systemTerminalPath;
            return std::nullopt;
        },
        .desktopTerminal = [&settings] { return gnomeTerminal(settings); },
        .resolvedProgram = [](const QString& path) { return QFileInfo(path).canonicalFilePath(); },
        // Reaped once the person closes it, its lines logged then.
        .startDetached = [](const QString& program, const QStringList& arguments, const QString& folder) {
            Base::ChildProcess::Launch launch;
            launch.executable = program;
            launch.arguments = arguments;
            launch.currentDirectory = folder;
            return Base::LoggedLaunch::start(launch, Base::Log::servers());
        },
        .scriptFolder = [] { return Base::PrivateFolder::path(QStringLiteral("Launch")); },
        .later = [](double seconds, std::function<void()> action) {
            QTimer::singleShot(int(seconds * 1000), std::move(action));
        },
    });
}

QString TerminalLauncher::runFlag(const QString& programName)
{
    if (programName == u"gnome-terminal" || programName == u"gnome-terminal.real" || programName == u"kgx")
        return QStringLiteral("--");
    // Debian's wrappers (xfce4-terminal.wrapper, gnome-terminal.wrapper) take
    // x-terminal-emulator's "-e" and drop every option they do not know.
    if (programName == u"xfce4-terminal")
        return QStringLiteral("-x");
    return QStringLiteral("-e");
}

QString TerminalLauncher::failureName(Failure failure)
{
    return failure == Failure::couldNotWriteScript ? QStringLiteral("couldNotWriteScript")
                                                   : QStringLiteral("couldNotOpenTerminal");
}

std::optional<QString> TerminalLauncher::terminalFor(TerminalChoice::App app) const
{
    if (app == TerminalChoice::App::defaultHandler) {
        if (std::optional<QString> named = m_environment.desktopTerminal())
            return named;
    }
    return m_environment.systemTerminal();
}

bool TerminalLauncher::startRunning(const QString& terminal, const QStringList& arguments) const
{
    const QString program = QFileInfo(m_environment.resolvedProgram(terminal)).fileName();
    return m_environment.startDetached(terminal, QStringList{runFlag(program)} + arguments, QString());
}

std::optional<TerminalLauncher::Failure> TerminalLauncher::run(const QString& command) const
{
    const TerminalChoice::App app = m_environment.choice();
    if (app == TerminalChoice::App::terminal) {
        if (const std::optional<QString> terminal = m_environment.systemTerminal()) {
            if (startRunning(*terminal, {QStringLiteral("sh"), QStringLiteral("-c"), command}))
                return std::nullopt;
            Base::Log::servers().notice("Terminal start failed, falling back to a script");
        }
    }
    return runViaScriptFile(command, app);
}

std::optional<TerminalLauncher::Failure> TerminalLauncher::runViaScriptFile(const QString& command,
                                                                            TerminalChoice::App app) const
{
    const QString folder = m_environment.scriptFolder();
    const QString path = folder + QStringLiteral("/connect-")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".command");
    // Made executable and ours alone at creation, never over an existing file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0700);
    if (fd < 0)
        return Failure::couldNotWriteScript;
    const QByteArray content = scriptHeader + command.toUtf8();
    const bool written = Base::FileDescriptor::writeAll(fd, content);
    ::fchmod(fd, 0700); // the umask may have taken rights away
    const bool complete = ::close(fd) == 0 && written;
    if (!complete) {
        QFile::remove(path);
        return Failure::couldNotWriteScript;
    }
    const std::optional<QString> terminal = terminalFor(app);
    const bool started = terminal && startRunning(*terminal, {path});
    m_environment.later(scriptLifetime, [path] { QFile::remove(path); });
    if (!started)
        return Failure::couldNotOpenTerminal;
    return std::nullopt;
}

bool TerminalLauncher::openIn(const QString& folder) const
{
    const std::optional<QString> terminal = terminalFor(m_environment.choice());
    return terminal && m_environment.startDetached(*terminal, {}, folder);
}

void TerminalLauncher::sweepLeftoverScripts() const
{
    const QDir folder(m_environment.scriptFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.suffix() == u"command")
            QFile::remove(entry.filePath());
    }
}

} // namespace Features::Servers
