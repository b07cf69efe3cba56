#pragma once

#include "Core/Colour/PickedColor.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace Platform {
class ScreenGrabber;
}

namespace Features::ColorPicker {

// The sampler: a loupe of the 11 × 11 pixels round the pointer at 8×, with
// the middle one's hex code below, that follows the pointer over every
// screen while it holds the pointer and the keyboard. A click picks the
// pixel under the pointer; Escape, or 60 s without input, cancels. The grabs
// are released on every way out (and by the X server if we die).
class ColourLoupe : public QWidget {
    Q_OBJECT
public:
    using Answer = std::function<void(std::optional<Core::PickedColor>)>;

    ColourLoupe(Platform::ScreenGrabber& grabber, Answer answer);
    ~ColourLoupe() override;

    // Shows the loupe at the pointer and takes the grabs.
    void start();
    // The pixels round `point` (global, device pixels) and the loupe there.
    void follow(QPoint point);
    const QImage& pixels() const { return m_pixels; }
    std::optional<QColor> middle() const;

    static constexpr int span = 11;
    static constexpr int zoom = 8;
    static constexpr int idleLimitMs = 60'000;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void finish(std::optional<Core::PickedColor> colour);

    Platform::ScreenGrabber& m_grabber;
    Answer m_answer;
    QImage m_pixels;
    QPoint m_point;
    QTimer m_idle;
    bool m_finished = false;
};

} // namespace Features::ColorPicker
