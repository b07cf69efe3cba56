#include "Features/Windows/WindowsPaletteSource.h"

#include "Features/Windows/WindowPaletteRows.h"
#include "Features/Windows/WindowService.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Permissions/PermissionProbe.h"

namespace Features::Windows {

WindowsPaletteSource::WindowsPaletteSource(WindowService& service, Platform::WindowSystem& windows,
                                           Platform::PermissionProbe& probe)
    : m_service(service)
    , m_windows(windows)
    , m_probe(probe)
{
}

Shell::PaletteSource::Rows WindowsPaletteSource::rows(const Shell::PaletteOpening& opening)
{
    WindowPaletteRows::State state;
    const bool available = m_windows.isAvailable();
    if (!available)
        state.requirement = WindowService::unavailableRequirement;
    else if (!m_probe.isAccessibilityTrusted())
        state.requirement = QStringLiteral("Needs an X11 session");
    state.screenCount = int(m_windows.screens().size());
    state.layouts = m_service.layouts();

    // The app's focused window when it is the app in front, else its main window.
    std::optional<WindowManager::FocusedWindow> target;
    if (available && opening.appProcessId) {
        const auto pid = qint32(*opening.appProcessId);
        std::optional<quint64> window = m_windows.focusedWindow();
        if (!window || m_windows.processOf(*window) != pid)
            window = m_windows.mainWindow(pid);
        if (window)
            target = WindowManager::FocusedWindow{pid, *window};
    }
    // With nothing recorded, a run finds nothing in front rather than the palette.
    const WindowManager::FocusedWindow none{0, 0};
    WindowService& service = m_service;
    return WindowPaletteRows::rows(
        state, {
                   .move = [&service, target, none](WindowPosition position) { service.move(position, target.value_or(none)); },
                   .moveToDisplay = [&service, target, none](int offset) { service.moveToDisplay(offset, target.value_or(none)); },
                   .putBack = [&service, target, none] { service.restoreLast(target.value_or(none)); },
                   .apply = [&service](const WindowLayout& layout) { service.apply(layout); },
               });
}

} // namespace Features::Windows
