#pragma once

#include "Features/Timers/StopwatchFace.h"

#include <QWidget>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace UI {
class PanelButton;
}

namespace Features::Timers {

class TimerService;

// The stopwatch: its time to the tenth, start, pause, lap and reset, and
// the five newest laps. Ten times a second, only while it runs and the card
// is shown, the time label alone is set again from the service's dates.
class StopwatchCard : public QWidget {
public:
    static constexpr int repaintMilliseconds = 100;

    explicit StopwatchCard(TimerService& service, QWidget* parent = nullptr);

    void refresh();
    bool isTicking() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showElapsed();
    void followRunning();

    TimerService& m_service;
    StopwatchFace m_face;
    QLabel* m_elapsed;
    UI::PanelButton* m_main;
    UI::PanelButton* m_second;
    QWidget* m_lapList;
    QVBoxLayout* m_laps;
    QTimer* m_ticker;
};

} // namespace Features::Timers
