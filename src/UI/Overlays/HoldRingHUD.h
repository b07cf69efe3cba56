#pragma once

#include "UI/Overlays/HoldRingModel.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QWidget;

namespace UI {

class HUD;
class HoldRingPanel;

// The overlay that asks a person to keep a key combination held: a ring that
// fills over the hold time beside a line of text, placed like the message
// overlay. It never hides by itself; the caller hides it when the hold is
// over, and a new show starts again from empty. GUI thread only.
class HoldRingHUD : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<HoldRingModel::Clock::time_point()>;

    explicit HoldRingHUD(HUD& hud, Clock clock = HoldRingModel::Clock::now, QObject* parent = nullptr);
    ~HoldRingHUD() override;

    void show(const QString& text, double seconds);
    // Takes the ring off the screen; the text and progress stay until the
    // next show.
    void hide();

    // Redraws the ring at the clock's reading; the frame timer calls it while
    // the ring fills.
    void refresh();

    const HoldRingModel& model() const { return m_model; }
    double progress() const;
    // The overlay window; nothing until the first show.
    QWidget* panel() const;
    // Runs only while a shown ring is still filling.
    const QTimer& frameTimer() const { return m_frames; }

private:
    void place();

    HUD& m_hud;
    Clock m_clock;
    HoldRingModel m_model;
    std::unique_ptr<HoldRingPanel> m_panel;
    QTimer m_frames;
};

} // namespace UI
