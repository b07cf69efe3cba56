#pragma once

#include "Platform/Desktop/Windows/WindowSystem.h"

#include <QByteArray>
#include <QMutex>

#include <memory>
#include <mutex>

class QSocketNotifier;

namespace Platform::Linux {

class X11DisplayConnection;
class X11WindowReader;

// The windows of an X11 desktop through its EWMH window manager. Lists are
// read on a connection of their own (the listing worker's), with every
// question of one listing asked before the first answer is awaited; pictures
// on another (the pictures' worker's); raising, closing and following the
// active window on a third, on the GUI thread. Pictures are
// the frames' XComposite pixmaps, scaled by XRender on the server, taken
// only while a compositing manager keeps them.
class X11WindowSystem : public WindowSystem {
    Q_OBJECT
public:
    explicit X11WindowSystem(QObject* parent = nullptr);
    explicit X11WindowSystem(QByteArray displayName, QObject* parent = nullptr);
    ~X11WindowSystem() override;

    QHash<qint32, QList<DesktopWindow>> windows(const QList<qint32>& pids) override;
    void raise(std::optional<quint64> window, qint32 pid, uint32_t eventTime) override;
    bool close(quint64 window) override;
    void minimise(quint64 window) override;
    void mapBack(quint64 window) override;
    bool isAvailable() override;
    bool picturesAvailable() override;
    void followActivations() override;
    std::optional<qint32> activeProcess() const override { return m_activeProcess; }
    QList<DesktopWindow> pictureCandidates() override;
    QImage picture(quint64 window, std::optional<QSize> size) override;
    std::optional<quint64> focusedWindow() override;
    std::optional<qint32> processOf(quint64 window) override;
    std::optional<quint64> mainWindow(qint32 pid) override;
    std::optional<QRect> frame(quint64 window) override;
    bool setFrame(quint64 window, const QRect& frame) override;
    QList<ScreenArea> screens() override;
    QList<StackedWindow> stackedWindows() override;
    QList<TaskBarButton> taskBarButtons() override;
    void followTaskBarButtons(bool on) override;

private:
    // Reads the root's property changes on the GUI connection from now on.
    bool startReading();
    void watchClients();
    // Each GUI-thread question waits at most a tenth of a second in all.
    void startGuiWaits();
    void readEvents();
    void readActiveWindow();
    std::optional<uint32_t> activeWindow();

    std::unique_ptr<X11WindowReader> m_reader; // the listing's worker's
    std::unique_ptr<X11WindowReader> m_pictures; // the pictures' worker's
    std::unique_ptr<X11WindowReader> m_buttons; // the task bar's readers take turns
    std::mutex m_buttonsLock;
    std::unique_ptr<X11DisplayConnection> m_display;
    std::unique_ptr<X11WindowReader> m_gui;
    QSocketNotifier* m_notifier = nullptr;
    std::optional<qint32> m_activeProcess;
    bool m_followingActivations = false;
    bool m_followingButtons = false;
    // Both features' pictures share one connection, one at a time.
    QMutex m_picturesLock;
};

} // namespace Platform::Linux
