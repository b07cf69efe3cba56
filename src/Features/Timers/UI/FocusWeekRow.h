#pragma once

#include "Features/Timers/FocusDay.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

namespace Features::Timers {

class FocusWeekChart;
class TimerCalendar;

// The last seven days of focus under the focus card: the bars with their
// total, or a sentence when none were counted; "Forget Session History" in
// its context menu and as an action for assistive technologies.
class FocusWeekRow : public QWidget {
public:
    static QString forgetText();

    explicit FocusWeekRow(std::function<void()> onForget, QWidget* parent = nullptr);

    void showWeek(const QList<FocusDay>& days, const TimerCalendar& calendar, bool hasHistory);
    void forget() { m_onForget(); }
    // The context menu as it would open now.
    QMenu* menu(QWidget* parent);
    FocusWeekChart* chart() const { return m_chart; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void()> m_onForget;
    bool m_hasHistory = false;
    FocusWeekChart* m_chart;
    QLabel* m_total;
    QLabel* m_empty;
};

} // namespace Features::Timers
