#pragma once

#include "UI/Kit/WindowRoom.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace Core {
class ThumbnailCache;
}

namespace UI {
class FilePicker;
}

namespace Features::Wallpaper {

class WallpaperGalleryService;
class WallpaperGalleryView;

// The one "Wallpapers" window: made on the first `show()` and kept when
// closed, so a later `show()` brings it back where the person left it.
// Every `show()` lists the folder again. Never a toggle.
class WallpaperGalleryWindowController {
public:
    WallpaperGalleryWindowController(WallpaperGalleryService& service, std::function<Core::ThumbnailCache&()> thumbnails,
                                     UI::FilePicker& picker, UI::WindowRoom room = {});
    ~WallpaperGalleryWindowController();
    WallpaperGalleryWindowController(const WallpaperGalleryWindowController&) = delete;
    WallpaperGalleryWindowController& operator=(const WallpaperGalleryWindowController&) = delete;

    void show();

    // Nothing before the first `show()`.
    QWidget* window() const { return m_window; }
    WallpaperGalleryView* view() const { return m_view; }

private:
    void makeWindow();

    WallpaperGalleryService& m_service;
    std::function<Core::ThumbnailCache&()> m_thumbnails;
    UI::FilePicker& m_picker;
    const UI::WindowRoom m_room;
    QPointer<QWidget> m_window;
    WallpaperGalleryView* m_view = nullptr;
};

} // namespace Features::Wallpaper
