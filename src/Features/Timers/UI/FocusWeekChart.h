#pragma once

#include "Features/Timers/FocusWeekBars.h"

#include <QStringList>
#include <QWidget>

namespace Features::Timers {

// The seven columns of the focus week drawn as one widget: each day's value,
// its bar over a faint track and its weekday letter, today's emphasised.
// Read by assistive technologies as one element named by the spoken week.
class FocusWeekChart : public QWidget {
public:
    explicit FocusWeekChart(QWidget* parent = nullptr);

    void setWeek(const QList<FocusWeekBars::Column>& columns, const QStringList& letters, const QString& spoken);
    const QList<FocusWeekBars::Column>& columns() const { return m_columns; }
    const QStringList& letters() const { return m_letters; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<FocusWeekBars::Column> m_columns;
    QStringList m_letters;
};

} // namespace Features::Timers
