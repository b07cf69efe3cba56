#pragma once

#include "Features/Battery/PowerHistory.h"

#include <QWidget>

#include <functional>

namespace Features::Battery {

// The last six hours of charge: one line per segment under a header from
// the first and last visible sample, or a sentence while no segment has two
// samples. A secondary click offers to forget the history.
class PowerHistoryChart : public QWidget {
    Q_OBJECT
public:
    PowerHistoryChart(const PowerHistory& history, const QDateTime& now, std::function<void()> forget,
                      QWidget* parent = nullptr);

    bool showsChart() const { return m_showsChart; }
    QString header() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PowerHistory m_history;
    QDateTime m_now;
    std::function<void()> m_forget;
    bool m_showsChart = false;
};

} // namespace Features::Battery
