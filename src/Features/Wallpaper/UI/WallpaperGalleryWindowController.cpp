#include "Features/Wallpaper/UI/WallpaperGalleryWindowController.h"

#include "Features/Wallpaper/UI/WallpaperGalleryView.h"
#include "Features/Wallpaper/WallpaperGalleryService.h"

#include <QVBoxLayout>
#include <QWidget>

namespace Features::Wallpaper {

WallpaperGalleryWindowController::WallpaperGalleryWindowController(
    WallpaperGalleryService& service, std::function<Core::ThumbnailCache&()> thumbnails, UI::FilePicker& picker,
    UI::WindowRoom room)
    : m_service(service)
    , m_thumbnails(std::move(thumbnails))
    , m_picker(picker)
    , m_room(std::move(room))
{
}

WallpaperGalleryWindowController::~WallpaperGalleryWindowController()
{
    delete m_window;
}

void WallpaperGalleryWindowController::makeWindow()
{
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->setWindowTitle(QStringLiteral("Wallpapers"));
    m_window->setMinimumSize(480, 360);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new WallpaperGalleryView(m_service, m_thumbnails(), m_picker, m_window);
    layout->addWidget(m_view);
    m_window->resize(720, 520);
    m_room.centre(*m_window);
}

void WallpaperGalleryWindowController::show()
{
    if (!m_window)
        makeWindow();
    m_service.reload();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace Features::Wallpaper
