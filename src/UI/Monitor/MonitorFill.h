#pragma once

#include <QWidget>

namespace UI {

// Takes whatever height is left at the end of a card, so that its lines stay
// at the top and every card of a row is as tall as the row.
class MonitorFill : public QWidget {
public:
    explicit MonitorFill(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace UI
