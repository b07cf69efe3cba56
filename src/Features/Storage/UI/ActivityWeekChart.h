#pragma once

#include "Features/Storage/Activity/ActivityWeekChartLayout.h"

#include <QWidget>

namespace Features::Storage {

// The twelve-week stacked bar chart of the Cleanup History page, painted from
// its layout, with the current week's column lit faintly behind the bars.
class ActivityWeekChart : public QWidget {
public:
    explicit ActivityWeekChart(ActivityWeekChartLayout layout, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    ActivityWeekChartLayout m_layout;
};

} // namespace Features::Storage
