#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <chrono>
#include <functional>

// Whether the benchmark runs as a widgets application on an X server.
inline bool onX11Display()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance())
           && QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs the event loop for a while, as the time between two uses.
inline void runEventsFor(std::chrono::milliseconds wait)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < wait.count())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Runs the event loop until `done`, looked at every fifth of a millisecond
// (it may wait on another program, not on an event of ours), without
// spinning a core the programs measured beside need; false when `timeoutMs`
// passed first.
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

// Notes the first expose that puts the window `isMeasured` names on screen
// (hiding sends an expose too, of a window no longer shown).
class FirstExpose : public QObject {
public:
    explicit FirstExpose(std::function<bool(const QWindow*)> isMeasured)
        : m_isMeasured(std::move(isMeasured))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstExpose() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool exposed = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<const QWindow*>(watched);
            if (window && window->isExposed() && m_isMeasured(window))
                exposed = true;
        }
        return false;
    }

private:
    std::function<bool(const QWindow*)> m_isMeasured;
};
