#include "Platform/Capture/X11AreaPicker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <thread>
#include <memory>

namespace Platform::Linux {

namespace {

// One screen's overlay: the screen as it was, dimmed, the dragged area shown
// bright. Says what the person did through `finished`.
class AreaPickerOverlay : public QWidget {
public:
    enum class Answer { area, window, cancel };

    AreaPickerOverlay(QScreen* screen, QImage frozen, bool windowMode, QString hint);

    void setWindowMode(bool on);
    // The dragged area in the screen's device pixels, global.
    QRect pickedArea() const { return m_pickedArea; }

    std::function<void(Answer)> finished;
    std::function<void()> windowModeToggled;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect selection() const;
    void answer(Answer given)
    {
        if (finished)
            finished(given);
    }

    QImage m_frozen;
    bool m_windowMode;
    QString m_hint;
    std::optional<QPoint> m_anchor;
    QPoint m_pointer;
    QRect m_pickedArea;
};

AreaPickerOverlay::AreaPickerOverlay(QScreen* screen, QImage frozen, bool windowMode, QString hint)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint
                           | Qt::WindowStaysOnTopHint)
    , m_frozen(std::move(frozen))
    , m_windowMode(windowMode)
    , m_hint(std::move(hint))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setCursor(windowMode ? Qt::PointingHandCursor : Qt::CrossCursor);
    setScreen(screen);
    setGeometry(screen->geometry());
}

void AreaPickerOverlay::setWindowMode(bool on)
{
    m_windowMode = on;
    m_anchor.reset();
    setCursor(on ? Qt::PointingHandCursor : Qt::CrossCursor);
    update();
}

QRect AreaPickerOverlay::selection() const
{
    if (!m_anchor)
        return {};
    // The pixels between the press and the release, the release's own
    // excluded: a drag of 400 across picks 400, not 401.
    const QPoint from = *m_anchor;
    return QRect(QPoint(std::min(from.x(), m_pointer.x()), std::min(from.y(), m_pointer.y())),
                 QSize(std::abs(m_pointer.x() - from.x()), std::abs(m_pointer.y() - from.y())));
}

void AreaPickerOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_frozen);
    painter.fillRect(rect(), QColor(0, 0, 0, m_windowMode ? 60 : 110));
    const QRect chosen = selection();
    if (!chosen.isEmpty()) {
        const qreal ratio = m_frozen.isNull() ? 1.0 : qreal(m_frozen.width()) / qMax(1, width());
        const QRectF source(chosen.x() * ratio, chosen.y() * ratio, chosen.width() * ratio, chosen.height() * ratio);
        painter.drawImage(chosen, m_frozen, source);
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(chosen.adjusted(0, 0, -1, -1));
    }
    if (!m_hint.isEmpty()) {
        // Its bottom edge 80 points below the top of the screen.
        QFont font = painter.font();
        font.setPixelSize(15);
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, width(), 80), Qt::AlignHCenter | Qt::AlignBottom, m_hint);
    }
}

void AreaPickerOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        answer(Answer::cancel);
        return;
    }
    if (m_windowMode) {
        answer(Answer::window);
        return;
    }
    m_anchor = event->position().toPoint();
    m_pointer = *m_anchor;
    update();
}

void AreaPickerOverlay::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    if (m_anchor)
        update();
}

void AreaPickerOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_anchor || event->button() != Qt::LeftButton)
        return;
    m_pointer = event->position().toPoint();
    const QRect chosen = selection();
    m_anchor.reset();
    if (chosen.width() < 2 || chosen.height() < 2) {
        update();
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QPoint origin = geometry().topLeft() * ratio;
    m_pickedArea = QRect(origin + chosen.topLeft() * ratio, chosen.size() * ratio);
    answer(Answer::area);
}

void AreaPickerOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        answer(Answer::cancel);
    else if (event->key() == Qt::Key_Space)
        if (windowModeToggled)
            windowModeToggled();
}

struct AreaPickerAnswer {
    AreaPickerOverlay::Answer answer = AreaPickerOverlay::Answer::cancel;
    QRect area;
};

// Every request sent before this returns has been handled by the server.
void areaPickerSyncServer()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The overlays of one pick, on the GUI thread; answers once.
class AreaPickerSession : public QObject {
public:
    AreaPickerSession(bool windowMode, bool dragOnly, const QString& hint, std::promise<AreaPickerAnswer> promise)
        : m_promise(std::move(promise))
        , m_windowMode(windowMode)
    {
        QScreen* underPointer = QGuiApplication::screenAt(QCursor::pos());
        for (QScreen* screen : QGuiApplication::screens()) {
            auto* overlay = new AreaPickerOverlay(screen, screen->grabWindow(0).toImage(), windowMode, hint);
            m_overlays.append(overlay);
            overlay->finished = [this, overlay](AreaPickerOverlay::Answer answer) {
                finish(answer, overlay->pickedArea());
            };
            if (!dragOnly)
                overlay->windowModeToggled = [this] {
                    m_windowMode = !m_windowMode;
                    for (const QPointer<AreaPickerOverlay>& each : std::as_const(m_overlays))
                        if (each)
                            each->setWindowMode(m_windowMode);
                };
            overlay->show();
            if (screen == underPointer || (!underPointer && overlay == m_overlays.front())) {
                overlay->activateWindow();
                overlay->grabKeyboard();
            }
        }
        if (m_overlays.isEmpty())
            finish(AreaPickerOverlay::Answer::cancel, {});
    }

private:
    void finish(AreaPickerOverlay::Answer answer, QRect area)
    {
        if (m_answered)
            return;
        m_answered = true;
        for (const QPointer<AreaPickerOverlay>& overlay : std::as_const(m_overlays)) {
            if (!overlay)
                continue;
            overlay->releaseKeyboard();
            overlay->hide();
            overlay->close();
        }
        areaPickerSyncServer();
        m_promise.set_value({answer, area});
        deleteLater();
    }

    std::promise<AreaPickerAnswer> m_promise;
    QList<QPointer<AreaPickerOverlay>> m_overlays;
    bool m_windowMode;
    bool m_answered = false;
};

} // namespace

X11AreaPicker::X11AreaPicker(bool x11Session, std::function<std::optional<quint64>()> windowUnderPointer,
                             std::function<std::optional<QRect>(quint64)> frameOf, std::chrono::milliseconds settle)
    : m_x11Session(x11Session)
    , m_windowUnderPointer(std::move(windowUnderPointer))
    , m_frameOf(std::move(frameOf))
    , m_settle(settle)
{
}

Base::Result<std::optional<PickedArea>> X11AreaPicker::pick(Start start, const QString& hint)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!m_x11Session || !qobject_cast<QGuiApplication*>(application))
        return Base::failure(
            QStringLiteral("This session does not let Tessary capture the screen; log in to an X11 session."));
    // The overlays live on the GUI thread, which must stay free to run them.
    Q_ASSERT(QThread::currentThread() != application->thread());
    if (QThread::currentThread() == application->thread())
        return std::optional<PickedArea>();
    std::promise<AreaPickerAnswer> promise;
    std::future<AreaPickerAnswer> future = promise.get_future();
    const bool windowMode = start == Start::window;
    QMetaObject::invokeMethod(application, [promise = std::make_shared<std::promise<AreaPickerAnswer>>(std::move(promise)),
                                            windowMode, dragOnly = start == Start::dragOnly, hint]() mutable {
        new AreaPickerSession(windowMode, dragOnly, hint, std::move(*promise));
    });
    const AreaPickerAnswer answer = future.get();
    if (answer.answer == AreaPickerOverlay::Answer::cancel)
        return std::optional<PickedArea>();
    if (answer.answer == AreaPickerOverlay::Answer::window) {
        const std::optional<quint64> window = m_windowUnderPointer();
        const std::optional<QRect> frame = window ? m_frameOf(*window) : std::nullopt;
        if (!window || !frame)
            return std::optional<PickedArea>();
        std::this_thread::sleep_for(m_settle);
        return std::optional<PickedArea>(PickedArea{*frame, window});
    }
    std::this_thread::sleep_for(m_settle);
    return std::optional<PickedArea>(PickedArea{answer.area, std::nullopt});
}

} // namespace Platform::Linux
