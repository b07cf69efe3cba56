#include "Features/ScreenText/ScrollingCapture.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"

#include <algorithm>
#include <cmath>

namespace Features::ScreenText {

const QString ScrollingCapture::queueLabel = QStringLiteral("com.tessary.app.scrollcapture");
const QString ScrollingCapture::overlapHint = QStringLiteral("Scroll slowly. Each frame needs to overlap the last.");
const QString ScrollingCapture::lostSentence = QStringLiteral("Lost the place: scroll back a little, then more slowly.");
const QString ScrollingCapture::wrongSizeSentence = QStringLiteral("That frame was a different size and was left out.");
const QString ScrollingCapture::fullSentence = QStringLiteral("The picture is as tall as it can be. Press Done.");

ScrollingCapture::ScrollingCapture(Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
    , m_stitcher(std::make_unique<ScrollStitcher>())
    , m_queue(std::make_unique<Base::QueuedWork>(queueLabel))
{
    m_timer.setInterval(frameMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ScrollingCapture::captureFrame);
}

ScrollingCapture::~ScrollingCapture() = default;

std::optional<QString> ScrollingCapture::statusFor(ScrollStitcher::Result result)
{
    switch (result) {
    case ScrollStitcher::Result::started:
    case ScrollStitcher::Result::added:
        return overlapHint;
    case ScrollStitcher::Result::unchanged:
        return std::nullopt;
    case ScrollStitcher::Result::lost:
        return lostSentence;
    case ScrollStitcher::Result::wrongSize:
        return wrongSizeSentence;
    case ScrollStitcher::Result::full:
        return fullSentence;
    }
    return std::nullopt;
}

QRect ScrollingCapture::barFrame(const QRect& area, const QSize& bar, const QRect& available)
{
    int y = area.bottom() + 1 + 12;
    if (y + bar.height() > available.bottom() + 1)
        y = std::max(area.top() - 12 - bar.height(), available.top());
    int x = area.left() + (area.width() - bar.width()) / 2;
    x = std::max(available.left() + 8, std::min(x, available.right() + 1 - bar.width() - 8));
    return QRect(QPoint(x, y), bar);
}

bool ScrollingCapture::isLargeEnough(const QRect& area, qreal scale)
{
    const qreal ratio = std::max(scale, qreal(1));
    return area.width() / ratio >= minimumSide && area.height() / ratio >= minimumSide;
}

QString ScrollingCapture::summary() const
{
    const QString frames = m_frames == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(m_frames);
    return QStringLiteral("%1, %2 pt tall").arg(frames).arg(m_heightInPoints);
}

void ScrollingCapture::begin()
{
    if (m_isActive || m_isSelecting)
        return;
    if (m_hooks.ensurePermission && !m_hooks.ensurePermission())
        return;
    const std::optional<quint64> front = m_hooks.activeWindow ? m_hooks.activeWindow() : std::nullopt;
    m_isSelecting = true;
    emit changed();
    m_queue->run([pick = m_hooks.pickArea]() -> Base::Result<std::optional<QRect>> {
        if (!pick)
            return std::optional<QRect>();
        return pick();
    },
                 [this, front](const Base::Result<std::optional<QRect>>& picked) {
                     m_isSelecting = false;
                     // The person scrolls in the window that was in front.
                     if (front && m_hooks.activate)
                         m_hooks.activate(*front);
                     if (!picked || !*picked) {
                         emit changed();
                         return;
                     }
                     start(**picked);
                 });
}

void ScrollingCapture::start(const QRect& area)
{
    const qreal scale = m_hooks.scaleOf ? m_hooks.scaleOf(area) : 1;
    if (m_isActive || !isLargeEnough(area, scale)) {
        emit changed();
        return;
    }
    m_area = area;
    m_scale = scale;
    ++m_generation;
    m_stitcher = std::make_unique<ScrollStitcher>();
    m_frames = 0;
    m_heightInPoints = 0;
    m_status = overlapHint;
    m_isActive = true;
    if (m_hooks.showWindows)
        m_hooks.showWindows(m_area);
    emit changed();
    captureFrame();
    startTimerIfAutomatic();
}

void ScrollingCapture::startTimerIfAutomatic()
{
    m_timer.stop();
    if (m_isActive && m_isAutomatic)
        m_timer.start();
}

void ScrollingCapture::setAutomatic(bool on)
{
    m_isAutomatic = on;
    startTimerIfAutomatic();
    emit changed();
}

void ScrollingCapture::captureFrame()
{
    if (!m_isActive || m_inFlight)
        return;
    m_inFlight = true;
    const quint64 generation = m_generation;
    m_queue->run([grab = m_hooks.grab, area = m_area]() -> Base::Result<QImage> {
        if (!grab)
            return Base::failure(QString());
        return grab(area);
    },
                 [this, generation](const Base::Result<QImage>& frame) { received(frame, generation); });
}

void ScrollingCapture::received(const Base::Result<QImage>& frame, quint64 generation)
{
    m_inFlight = false;
    if (generation != m_generation || !m_isActive)
        return;
    if (!frame) {
        // The grabber's own sentence says why on Linux.
        m_status = frame.error().isEmpty() ? QStringLiteral("The area could not be captured.") : frame.error();
        emit changed();
        return;
    }
    const ScrollStitcher::Outcome outcome = m_stitcher->add(*frame);
    if (std::optional<QString> status = statusFor(outcome.result))
        m_status = std::move(status);
    publish();
}

void ScrollingCapture::publish()
{
    m_frames = m_stitcher->frameCount();
    m_heightInPoints = qint64(double(m_stitcher->height()) / std::max(m_scale, qreal(1)));
    emit changed();
}

void ScrollingCapture::finish()
{
    if (!m_isActive)
        return;
    std::optional<QImage> image = m_stitcher->image();
    // The stitch can hold hundreds of megabytes: gone before the file is written.
    end();
    if (!image)
        return;
    const std::optional<QString> path = m_hooks.write ? m_hooks.write(*image) : std::nullopt;
    image.reset();
    if (!path) {
        Base::Log::screenText().error("Could not write the scrolling capture");
        return;
    }
    if (m_hooks.route)
        m_hooks.route(*path);
}

void ScrollingCapture::end()
{
    m_timer.stop();
    ++m_generation;
    const bool wasActive = m_isActive;
    m_isActive = false;
    if (wasActive && m_hooks.hideWindows)
        m_hooks.hideWindows();
    m_stitcher = std::make_unique<ScrollStitcher>();
    emit changed();
}

} // namespace Features::ScreenText
