#pragma once

#include <QImage>

#include <memory>
#include <vector>

namespace Platform {
class OwnWindows;
}

namespace Features::Presentation {

class DesktopCoverWindow;

// A cover over each screen, made at `show` for the screens there are then,
// kept below every other window on every desktop and out of the task bar
// and pager.
class DesktopCover {
public:
    explicit DesktopCover(Platform::OwnWindows& windows);
    ~DesktopCover();

    // Does nothing while covers are shown.
    void show(const QImage& wallpaper);
    void hide();
    bool isShown() const { return !m_windows.empty(); }
    const std::vector<std::unique_ptr<DesktopCoverWindow>>& windows() const { return m_windows; }

private:
    Platform::OwnWindows& m_windowManager;
    std::vector<std::unique_ptr<DesktopCoverWindow>> m_windows;
};

} // namespace Features::Presentation
