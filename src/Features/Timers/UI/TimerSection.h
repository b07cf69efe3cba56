#pragma once

#include <QWidget>

namespace Features::Timers {

class CountdownsCard;
class FocusCard;
class StopwatchCard;
class TimerService;
class TimersSettings;

// The panel's Timer section: the countdowns, focus and stopwatch cards over
// the one timer service, drawn again whenever it publishes.
class TimerSection : public QWidget {
public:
    TimerSection(TimerService& service, TimersSettings& settings, QWidget* parent = nullptr);

    CountdownsCard* countdowns() const { return m_countdowns; }
    FocusCard* focus() const { return m_focus; }
    StopwatchCard* stopwatch() const { return m_stopwatch; }

private:
    void refresh();

    CountdownsCard* m_countdowns;
    FocusCard* m_focus;
    StopwatchCard* m_stopwatch;
};

} // namespace Features::Timers
