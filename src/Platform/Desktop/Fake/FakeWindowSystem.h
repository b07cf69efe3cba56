#pragma once

#include "Platform/Desktop/Windows/WindowSystem.h"

#include <QMutex>
#include <QMutexLocker>

#include <functional>

namespace Platform::Fake {

// Windows a test sets; it records what it was asked to raise and close.
// `windows` may be held back until the test lets it answer.
class FakeWindowSystem : public WindowSystem {
    Q_OBJECT
public:
    using WindowSystem::WindowSystem;

    QHash<qint32, QList<DesktopWindow>> windows(const QList<qint32>& pids) override
    {
        if (beforeListing)
            beforeListing();
        QMutexLocker lock(&m_lock);
        QHash<qint32, QList<DesktopWindow>> result;
        for (qint32 pid : pids)
            if (m_windows.contains(pid))
                result.insert(pid, m_windows.value(pid));
        return result;
    }
    void raise(std::optional<quint64> window, qint32 pid, uint32_t) override { raised.append({window, pid}); }
    void minimise(quint64 window) override { minimised.append(window); }
    void mapBack(quint64 window) override { mappedBack.append(window); }
    bool close(quint64 window) override
    {
        closed.append(window);
        return closable.contains(window);
    }
    bool isAvailable() override { return available; }
    bool picturesAvailable() override { return compositing; }
    void followActivations() override { following = true; }
    std::optional<qint32> activeProcess() const override { return active; }
    QList<DesktopWindow> pictureCandidates() override
    {
        QMutexLocker lock(&m_lock);
        return m_candidates;
    }
    QImage picture(quint64 window, std::optional<QSize> size) override
    {
        QMutexLocker lock(&m_lock);
        ++pictures;
        QImage image(size.value_or(QSize(8, 8)), QImage::Format_RGB32);
        image.fill(QColor::fromRgb(QRgb(window)));
        return image;
    }

    std::optional<quint64> focusedWindow() override { return focused; }
    std::optional<qint32> processOf(quint64 window) override { return known(owners, window); }
    std::optional<quint64> mainWindow(qint32 pid) override { return known(mainWindows, pid); }
    std::optional<QRect> frame(quint64 window) override { return known(frames, window); }
    bool setFrame(quint64 window, const QRect& frame) override
    {
        written.append({window, frame});
        if (refusing.contains(window))
            return false;
        frames.insert(window, frame);
        return true;
    }
    QList<ScreenArea> screens() override { return screenAreas; }
    QList<StackedWindow> stackedWindows() override { return stacked; }
    QList<TaskBarButton> taskBarButtons() override
    {
        QMutexLocker lock(&m_lock);
        return m_buttons;
    }
    void followTaskBarButtons(bool on) override { followingButtons = on; }
    void setTaskBarButtons(const QList<TaskBarButton>& buttons)
    {
        QMutexLocker lock(&m_lock);
        m_buttons = buttons;
    }

    void setWindows(const QHash<qint32, QList<DesktopWindow>>& windows)
    {
        QMutexLocker lock(&m_lock);
        m_windows = windows;
    }
    void setCandidates(const QList<DesktopWindow>& candidates)
    {
        QMutexLocker lock(&m_lock);
        m_candidates = candidates;
    }
    int pictureCount()
    {
        QMutexLocker lock(&m_lock);
        return pictures;
    }
    void activate(qint32 pid)
    {
        active = pid;
        emit activated(pid);
    }

    // Runs on the listing's thread before it answers.
    std::function<void()> beforeListing;
    QList<std::pair<std::optional<quint64>, qint32>> raised;
    QList<quint64> closed;
    QList<quint64> minimised;
    QList<quint64> mappedBack;
    QList<quint64> closable;
    bool following = false;
    bool followingButtons = false;
    bool available = true;
    bool compositing = true;
    std::optional<qint32> active;
    // Placing: every window's owner and frame, writes as asked.
    std::optional<quint64> focused;
    QHash<quint64, qint32> owners;
    QHash<qint32, quint64> mainWindows;
    QHash<quint64, QRect> frames;
    QList<quint64> refusing;
    QList<std::pair<quint64, QRect>> written;
    QList<ScreenArea> screenAreas;
    QList<StackedWindow> stacked;

private:
    QList<TaskBarButton> m_buttons;

    template <typename Key, typename Value>
    static std::optional<Value> known(const QHash<Key, Value>& values, Key key)
    {
        if (!values.contains(key))
            return std::nullopt;
        return values.value(key);
    }

    QMutex m_lock;
    QHash<qint32, QList<DesktopWindow>> m_windows;
    QList<DesktopWindow> m_candidates;
    int pictures = 0;
};

} // namespace Platform::Fake
