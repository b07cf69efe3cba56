#include "Features/Servers/TerminalChoice.h"

#include "Core/Settings/Defaults.h"
#include "Features/Servers/ServersSettings.h"

#include <QFileInfo>

namespace Features::Servers {

namespace {

// Debian's alternative for the person's chosen terminal.
const QString terminalEmulatorPath = QStringLiteral("/usr/bin/x-terminal-emulator");

} // namespace

QString TerminalChoice::rawValue(App app)
{
    switch (app) {
    case App::terminal: return QStringLiteral("terminal");
    case App::defaultHandler: return QStringLiteral("defaultHandler");
    }
    return QStringLiteral("terminal");
}

TerminalChoice::App TerminalChoice::fromRawValue(const QString& value)
{
    if (value == rawValue(App::defaultHandler))
        return App::defaultHandler;
    return App::terminal;
}

QString TerminalChoice::label(App app, bool isInstalled)
{
    QString text;
    switch (app) {
    case App::terminal: text = QStringLiteral("Terminal"); break;
    case App::defaultHandler: text = QStringLiteral("Default terminal"); break;
    }
    return isInstalled ? text : text + QStringLiteral(" (not installed)");
}

bool TerminalChoice::isInstalled(App app, const std::function<bool(const QString& path)>& isExecutable)
{
    switch (app) {
    case App::terminal: return isExecutable(terminalEmulatorPath);
    case App::defaultHandler: return true;
    }
    return false;
}

bool TerminalChoice::isInstalled(App app)
{
    return isInstalled(app, [](const QString& path) { return QFileInfo(path).isExecutable(); });
}

TerminalChoice::App TerminalChoice::stored(const Core::Defaults& defaults)
{
    return fromRawValue(defaults.rules().read(ServersSettings::terminalApp));
}

void TerminalChoice::store(Core::Defaults& defaults, App app)
{
    defaults.rules().write(ServersSettings::terminalApp, rawValue(app));
}

} // namespace Features::Servers
