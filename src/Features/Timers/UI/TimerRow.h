#pragma once

#include "Features/Timers/CountdownRowFace.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace UI {
class ProgressRing;
}

namespace Features::Timers {

// One countdown: its ring, title and length, the time left, and pause and
// cancel buttons. `show` changes only what differs, so a tick repaints the
// clock and the ring alone.
class TimerRow : public QWidget {
public:
    TimerRow(std::function<void()> onPause, std::function<void()> onCancel, QWidget* parent = nullptr);

    void showFace(const CountdownRowFace& face);
    const CountdownRowFace& face() const { return m_face; }

private:
    CountdownRowFace m_face;
    UI::ProgressRing* m_ring;
    QLabel* m_title;
    QLabel* m_detail;
    QLabel* m_clock;
    QToolButton* m_pause;
    QToolButton* m_cancel;
};

} // namespace Features::Timers
