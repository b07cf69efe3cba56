#include "Features/WindowSwitcher/SwitcherApp.h"

#include "Platform/Applications/RunningApplication.h"

namespace Features::WindowSwitcher {

SwitcherApp SwitcherApp::of(const Platform::RunningApplication& application)
{
    return {application.pid,
            application.identifier,
            application.name.value_or(application.identifier.value_or(QStringLiteral("App"))),
            false,
            application.icon,
            application.windowIcon};
}

} // namespace Features::WindowSwitcher
