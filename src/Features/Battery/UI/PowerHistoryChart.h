#pragma once

#include "Features/Battery/PowerHistoryChartModel.h"

#include <QWidget>

#include <functional>

namespace Features::Battery {

struct PowerHistory;

// The last six hours of charge: a header naming the span with the first and
// latest level, then one line over a faint band per run of samples (green
// where the run ends charging), or a sentence while no run has two samples.
// A secondary click offers to forget the history.
class PowerHistoryChart : public QWidget {
    Q_OBJECT
public:
    PowerHistoryChart(const PowerHistory& history, const QDateTime& now, std::function<void()> forget,
                      QWidget* parent = nullptr);

    const PowerHistoryChartModel& model() const { return m_model; }
    bool showsChart() const { return m_model.showsChart(); }

    static constexpr int chartHeight = 46;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* header();

    PowerHistoryChartModel m_model;
    std::function<void()> m_forget;
};

} // namespace Features::Battery
