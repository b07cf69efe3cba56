#include "Features/Presentation/UI/DesktopCover.h"

#include "Base/Log/Log.h"
#include "Features/Presentation/UI/DesktopCoverWindow.h"
#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QGuiApplication>
#include <QScreen>

namespace Features::Presentation {

DesktopCover::DesktopCover(Platform::OwnWindows& windows)
    : m_windowManager(windows)
{
}

DesktopCover::~DesktopCover() = default;

void DesktopCover::show(const QImage& wallpaper)
{
    if (!m_windows.empty())
        return;
    for (QScreen* screen : QGuiApplication::screens()) {
        auto window = std::make_unique<DesktopCoverWindow>(screen, wallpaper);
        m_windowManager.keepOnEveryDesktop(quint64(window->winId()), Platform::OwnWindows::Layer::below);
        window->show();
        m_windows.push_back(std::move(window));
    }
    Base::Log::app().notice("Desktop covered on {} screen(s)", Base::pub(qint64(m_windows.size())));
}

void DesktopCover::hide()
{
    m_windows.clear();
}

} // namespace Features::Presentation
