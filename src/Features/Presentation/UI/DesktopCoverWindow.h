#pragma once

#include <QImage>
#include <QWidget>

class QScreen;

namespace Features::Presentation {

// One screen's cover: a frameless window the size of the screen, below every
// other window and on every workspace, left out of the task bar, showing
// the wallpaper filled into it (or the window colour without one).
class DesktopCoverWindow : public QWidget {
public:
    DesktopCoverWindow(QScreen* screen, QImage wallpaper);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_wallpaper;
};

} // namespace Features::Presentation
