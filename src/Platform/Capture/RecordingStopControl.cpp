#include "Platform/Capture/RecordingStopControl.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Platform::Linux {

namespace {

class RecordingStopWindow : public QWidget {
public:
    RecordingStopWindow(const QRect& area, std::function<void()> stopPressed)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("recordingStopControl"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 6, 6);
        m_elapsed = new QLabel(RecordingStopControl::elapsedText(0), this);
        m_elapsed->setTextFormat(Qt::PlainText);
        auto* stop = new QPushButton(QStringLiteral("Stop"), this);
        stop->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_elapsed);
        layout->addWidget(stop);
        QObject::connect(stop, &QPushButton::clicked, this, [stopPressed = std::move(stopPressed)] {
            if (stopPressed)
                stopPressed();
        });
        adjustSize();
        place(area);
        m_clock.start();
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, this,
                         [this] { m_elapsed->setText(RecordingStopControl::elapsedText(m_clock.elapsed() / 1000)); });
        m_timer.start();
    }

private:
    void place(const QRect& area)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        for (QScreen* each : QGuiApplication::screens()) {
            const qreal ratio = each->devicePixelRatio();
            const QRect device(each->geometry().topLeft() * ratio, each->geometry().size() * ratio);
            if (device.contains(area.center()))
                screen = each;
        }
        if (!screen)
            return;
        const qreal ratio = screen->devicePixelRatio();
        const QRect logical(area.topLeft() / ratio, area.size() / ratio);
        const QRect bounds = screen->geometry();
        const int x = std::clamp(logical.center().x() - width() / 2, bounds.left(), bounds.right() - width());
        int y = logical.top() - height() - 8;
        if (y < bounds.top())
            y = std::min(logical.top() + 8, bounds.bottom() - height());
        move(x, y);
    }

    QLabel* m_elapsed = nullptr;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace

QString RecordingStopControl::elapsedText(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QObject* RecordingStopControl::show(const QRect& area, std::function<void()> stopPressed)
{
    auto* window = new RecordingStopWindow(area, std::move(stopPressed));
    window->show();
    return window;
}

} // namespace Platform::Linux
