#pragma once

#include "Base/Result.h"
#include "Features/ScreenText/ScrollStitcher.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::ScreenText {

// A capture of an area taller than the screen: the person drags the area,
// then scrolls its content while a frame is grabbed every half second (or on
// Capture); Done stitches them into one PNG and hands it to the capture's
// follow-up. Frames are grabbed in memory on "com.tessary.app.scrollcapture",
// one at a time; results of an ended or restarted capture are dropped. The
// area is in device pixels of the root window. GUI thread.
class ScrollingCapture : public QObject {
    Q_OBJECT

public:
    static constexpr int frameMilliseconds = 500;
    static constexpr int minimumSide = 40; // points
    static const QString queueLabel;
    static const QString overlapHint;
    static const QString lostSentence;
    static const QString wrongSizeSentence;
    static const QString fullSentence;

    struct Hooks {
        // False when captures are not allowed; it told the person.
        std::function<bool()> ensurePermission;
        // The window in front, to activate again after the pick.
        std::function<std::optional<quint64>()> activeWindow;
        std::function<void(quint64 window)> activate;
        // Blocks until the person dragged an area (device pixels) or
        // cancelled; runs on the queue. The overlays are off the screen when
        // it returns.
        std::function<Base::Result<std::optional<QRect>>()> pickArea;
        // The device pixel ratio of the screen holding the area.
        std::function<qreal(const QRect& area)> scaleOf;
        // Blocks on the display server; runs on the queue.
        std::function<Base::Result<QImage>(const QRect& area)> grab;
        std::function<void(const QRect& area)> showWindows;
        std::function<void()> hideWindows;
        // Writes the result as a new "scrolling" capture; its path.
        std::function<std::optional<QString>(const QImage& image)> write;
        // Hands the file to the capture's follow-up.
        std::function<void(const QString& path)> route;
    };

    explicit ScrollingCapture(Hooks hooks, QObject* parent = nullptr);
    ~ScrollingCapture() override;

    void begin();
    void captureFrame();
    void finish();
    void end();
    void setAutomatic(bool on);

    bool isActive() const { return m_isActive; }
    bool isSelecting() const { return m_isSelecting; }
    qint64 frames() const { return m_frames; }
    qint64 heightInPoints() const { return m_heightInPoints; }
    const std::optional<QString>& status() const { return m_status; }
    bool isAutomatic() const { return m_isAutomatic; }
    bool isInFlight() const { return m_inFlight; }
    QRect area() const { return m_area; }
    // "1 frame, 0 pt tall", "3 frames, 1250 pt tall".
    QString summary() const;

    // The status a stitcher's outcome leaves; none keeps the one showing.
    static std::optional<QString> statusFor(ScrollStitcher::Result result);
    // The bar's place, in points, y down: 12 below the area, else above it
    // but under the top of the available area; 8 inside its sides.
    static QRect barFrame(const QRect& area, const QSize& bar, const QRect& available);
    // The outline's frame: 3 points outside the area.
    static QRect outlineFrame(const QRect& area) { return area.adjusted(-3, -3, 3, 3); }
    // Whether an area (device pixels at `scale`) is big enough to start.
    static bool isLargeEnough(const QRect& area, qreal scale);

    // Starts on an area already chosen (the pick's answer arrives here).
    void start(const QRect& area);
    // A frame's arrival, with the generation it was asked in.
    void received(const Base::Result<QImage>& frame, quint64 generation);

signals:
    void changed();

private:
    void startTimerIfAutomatic();
    void publish();

    Hooks m_hooks;
    bool m_isActive = false;
    bool m_isSelecting = false;
    qint64 m_frames = 0;
    qint64 m_heightInPoints = 0;
    std::optional<QString> m_status;
    bool m_isAutomatic = true;
    QRect m_area;
    qreal m_scale = 1;
    bool m_inFlight = false;
    quint64 m_generation = 0;
    std::unique_ptr<ScrollStitcher> m_stitcher;
    QTimer m_timer;
    // Last: its running work ends before what it refers to goes.
    std::unique_ptr<Base::QueuedWork> m_queue;
};

} // namespace Features::ScreenText
