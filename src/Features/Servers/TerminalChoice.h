#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace Core {
class Defaults;
}

namespace Features::Servers {

// The terminal that palette commands, folder actions and server connections
// use, stored by its raw value under "servers.terminalApp".
class TerminalChoice {
public:
    // Only terminals that exist here: a stored choice of a terminal this
    // system has no build of reads as Terminal.
    enum class App { terminal, defaultHandler };

    static QList<App> allCases() { return {App::terminal, App::defaultHandler}; }
    static QString rawValue(App app);
    // "defaultHandler" exactly; anything else is Terminal.
    static App fromRawValue(const QString& value);
    // "Terminal" or "Default terminal", with " (not installed)" when
    // `isInstalled` says so.
    static QString label(App app, bool isInstalled);

    // Terminal is the system's x-terminal-emulator; the default handler
    // always counts as installed.
    static bool isInstalled(App app, const std::function<bool(const QString& path)>& isExecutable);
    static bool isInstalled(App app);

    static App stored(const Core::Defaults& defaults);
    static void store(Core::Defaults& defaults, App app);
};

} // namespace Features::Servers
