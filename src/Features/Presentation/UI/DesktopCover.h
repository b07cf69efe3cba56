#pragma once

#include <QImage>

#include <memory>
#include <vector>

namespace Features::Presentation {

class DesktopCoverWindow;

// A cover over each screen, made at `show` for the screens there are then.
class DesktopCover {
public:
    DesktopCover();
    ~DesktopCover();

    // Does nothing while covers are shown.
    void show(const QImage& wallpaper);
    void hide();
    bool isShown() const { return !m_windows.empty(); }
    const std::vector<std::unique_ptr<DesktopCoverWindow>>& windows() const { return m_windows; }

private:
    std::vector<std::unique_ptr<DesktopCoverWindow>> m_windows;
};

} // namespace Features::Presentation
