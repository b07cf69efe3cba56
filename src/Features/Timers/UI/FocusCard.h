#pragma once

#include "Features/Timers/FocusCardFace.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace UI {
class ProgressRing;
}

namespace Features::Timers {

class FocusLengths;
class FocusWeekRow;
class TimerService;
class TimersSettings;

// Focus sessions: today's tally, the ring with the time left in the phase,
// where the person stands in the cycle, the controls, the next session's
// lengths and the last seven days.
class FocusCard : public QWidget {
public:
    FocusCard(TimerService& service, TimersSettings& settings, QWidget* parent = nullptr);

    void refresh();
    const FocusCardFace& face() const { return m_face; }
    FocusWeekRow* week() const { return m_week; }

    static QColor tintColour(FocusCardFace::Tint tint, const QColor& primary);

private:
    void act(FocusCardFace::Act act);
    void showControls(const QList<QList<FocusCardFace::Control>>& rows);

    TimerService& m_service;
    TimersSettings& m_settings;
    FocusCardFace m_face;
    bool m_shown = false;
    QLabel* m_header;
    UI::ProgressRing* m_ring;
    QLabel* m_clock;
    QLabel* m_status;
    QLabel* m_cycle;
    QVBoxLayout* m_controls;
    FocusLengths* m_lengths;
    FocusWeekRow* m_week;
};

} // namespace Features::Timers
