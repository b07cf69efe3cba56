#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>

namespace Features::AIUsage {

// The last seven days as columns: each day's count over a bar and its
// weekday under it; today's bar in the full accent colour.
class AIWeekChart : public QWidget {
public:
    AIWeekChart(const std::array<int64_t, 7>& perDay, const QDateTime& now, QWidget* parent = nullptr);

    // max(2, count × 70 / scale), the scale being the largest day, or 1 when that is below 2.
    static double barHeight(int64_t count, const std::array<int64_t, 7>& perDay);
    // Oldest first, in the locale's short weekday names.
    static QStringList weekdays(const QDateTime& now);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int64_t, 7> m_perDay;
    QStringList m_weekdays;
};

} // namespace Features::AIUsage
