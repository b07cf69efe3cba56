#pragma once

#include "Shell/Services/RunningTimers.h"

#include <QWidget>

namespace Features::NotchHub {

// The open pill's running timers, one line each: an orange symbol, the
// title, and the clock (dimmed while paused) on a faint rounded plate.
class NotchTimerBlock : public QWidget {
    Q_OBJECT
public:
    explicit NotchTimerBlock(QWidget* parent = nullptr);

    void setRows(const QList<Shell::RunningTimers::Line>& rows);
    const QList<Shell::RunningTimers::Line>& rows() const { return m_rows; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {10, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int rowHeight = 16;
    QList<Shell::RunningTimers::Line> m_rows;
};

} // namespace Features::NotchHub
