#pragma once

#include "Features/WaterReminder/WaterCharacterPose.h"
#include "Features/WaterReminder/WaterPerformance.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <functional>

class QMenu;

namespace Platform {
class OwnWindows;
}

namespace Features::WaterReminder {

class WaterCharacterView;
class WaterReminderPanel;

// Puts the figure on screen: a panel at the bottom of the screen under the
// pointer in which it walks in, drinks and walks off, at 60 frames a second
// only while shown. A click sends it away cheering; the right-click menu
// offers "Drank", "Not Now", "Snooze 15 Minutes" and the settings, and holds
// the timeline still while open. A preview calls no callback but the
// settings'. GUI thread.
class WaterReminderPresenter : public QObject {
    Q_OBJECT
public:
    struct Environment {
        // Cuts the panel to the figure where nothing shows through.
        Platform::OwnWindows& windows;
        std::function<bool()> reducesMotion = {};
        // The visible part of the screen under the pointer, y downwards.
        std::function<QRectF()> visibleFrame = {};
        std::function<void(const QString&)> announce = {};
        // Whether the desktop shows through clear pixels (a compositing
        // manager runs); without, each frame cuts the panel to its figure.
        std::function<bool()> seeThrough = {};
    };

    explicit WaterReminderPresenter(Environment environment, QObject* parent = nullptr);
    ~WaterReminderPresenter() override;

    std::function<void()> onDrank;
    std::function<void(int minutes)> onSnooze;
    std::function<void()> onOpenSettings;
    bool ordersFront = true;

    void play(bool preview);
    void dismiss();
    bool isShowing() const { return m_panel != nullptr; }
    bool isPreview() const { return m_preview; }
    const WaterPerformance& performance() const { return m_performance; }
    const WaterCharacterPose& pose() const { return m_pose; }
    const QRectF& visible() const { return m_visible; }
    QWidget* panel() const;
    WaterCharacterView* view() const;
    bool frameTimerRuns() const { return m_frameTimer.isActive(); }

    // Moves the timeline on (the frame timer's step, at most 0.1 s).
    void advance(double seconds);
    // What the person can do.
    void click();
    void sendAway();
    QMenu* makeMenu();
    void menuDrank();
    void menuNotNow();
    void menuSnooze();
    void menuSettings();
    void menuWillOpen();
    void menuDidClose();

    static QRectF visibleFrameUnderPointer();
    static constexpr double longestStep = 0.1;
    static constexpr int snoozeMinutes = 15;

private:
    void apply(const WaterCharacterPose& pose);
    void leave(bool celebrates);
    void tick();

    Environment m_environment;
    WaterReminderPanel* m_panel = nullptr;
    QPointer<WaterCharacterView> m_view;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;
    double m_lastTick = 0;
    WaterCharacterPose m_pose;
    WaterPerformance m_performance;
    QRectF m_visible;
    bool m_preview = false;
    bool m_menuIsOpen = false;
};

} // namespace Features::WaterReminder
