#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Platform {
class PermissionProbe;
class WindowSystem;
} // namespace Platform

namespace Features::Windows {

class WindowService;

// The window family at its slot. The window to move is the one that was in
// front as the palette opened, recorded then, so a focus handed back late
// can never move the palette or another window.
class WindowsPaletteSource : public Shell::PaletteSource {
public:
    WindowsPaletteSource(WindowService& service, Platform::WindowSystem& windows, Platform::PermissionProbe& probe);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    WindowService& m_service;
    Platform::WindowSystem& m_windows;
    Platform::PermissionProbe& m_probe;
};

} // namespace Features::Windows
