#include "Features/Presentation/UI/DesktopCoverWindow.h"

#include "Features/Presentation/CoverPlacement.h"

#include <QPainter>
#include <QScreen>

namespace Features::Presentation {

DesktopCoverWindow::DesktopCoverWindow(QScreen* screen, QImage wallpaper)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint
                           | Qt::WindowDoesNotAcceptFocus),
      m_wallpaper(std::move(wallpaper))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setScreen(screen);
    setGeometry(screen->geometry());
}

void DesktopCoverWindow::paintEvent(QPaintEvent*)
{
    if (m_wallpaper.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(CoverPlacement::drawnRect(m_wallpaper.size(), size()), m_wallpaper);
}

} // namespace Features::Presentation
