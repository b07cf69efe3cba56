#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>

class QTimer;

namespace Platform {
class Pasteboard;
class SleepWatcher;
} // namespace Platform

namespace Features::Clipboard {

class ClipboardMonitor;
class ClipboardSettings;

// Empties the clipboard when nothing new was copied for the chosen idle
// time (held within 60 .. 86400 s), and when the computer is about to
// sleep. One clear per change: after a clear nothing is cleared again until
// something new is copied. The history keeps its entries, and the monitor
// is told so the emptied clipboard is not taken for a copy. GUI thread.
class ClipboardAutoClear : public QObject {
    Q_OBJECT
public:
    ClipboardAutoClear(Platform::Pasteboard& pasteboard, Platform::SleepWatcher& sleep, ClipboardMonitor& monitor,
                       const ClipboardSettings& settings, std::function<QDateTime()> now = {},
                       QObject* parent = nullptr);

    // Applies the two settings afresh.
    void start();
    void stop();
    bool isIdleTimerRunning() const;

    // The 5-second check; the timer calls it.
    void checkIdle();
    void clear(const char* reason);

private:
    Platform::Pasteboard& m_pasteboard;
    Platform::SleepWatcher& m_sleep;
    ClipboardMonitor& m_monitor;
    const ClipboardSettings& m_settings;
    std::function<QDateTime()> m_now;
    QTimer* m_timer;
    QMetaObject::Connection m_sleepConnection;
    qint64 m_lastChangeCount = 0;
    QDateTime m_lastChangedAt;
    bool m_hasCleared = false;
};

} // namespace Features::Clipboard
