#pragma once

#include "Features/Camera/CameraPreviewShape.h"
#include "Features/Camera/CameraPreviewSize.h"
#include "UI/Kit/WindowRoom.h"

#include <QObject>

#include <memory>

class QMenu;

namespace Core {
class SettingsRules;
}

namespace Platform {
class OwnWindows;
}

namespace Features::Camera {

class CameraPreviewService;
class CameraPreviewWindow;

// Shows and hides the preview window over the service. The window is made at
// the first show and kept; each show places it at the bottom right of the
// room of the screen under the pointer (its work area, clear of the tray
// icon). Size and shape are read from the settings at
// every use; the menu writes them. GUI thread.
class CameraPreviewController : public QObject {
    Q_OBJECT
public:
    CameraPreviewController(CameraPreviewService& service, Core::SettingsRules& settings, Platform::OwnWindows& windows,
                            QObject* parent = nullptr);
    ~CameraPreviewController() override;

    // Where the window is placed; before the first show.
    void setRoom(UI::WindowRoom room) { m_room = std::move(room); }
    void show();
    void close();
    // What the hub's and the palette's camera entries do.
    void toggle();
    bool isShown() const;
    CameraPreviewWindow* window() const { return m_window.get(); }

    CameraPreviewSize size() const;
    CameraPreviewShape shape() const;
    // Sizes the window for the settings, keeping its centre or placing it anew.
    void applyGeometry(bool keepingCentre);
    // The context menu, made afresh for each right click.
    std::unique_ptr<QMenu> makeMenu();

private:
    CameraPreviewService& m_service;
    Core::SettingsRules& m_settings;
    Platform::OwnWindows& m_windows;
    UI::WindowRoom m_room;
    std::unique_ptr<CameraPreviewWindow> m_window;
};

} // namespace Features::Camera
