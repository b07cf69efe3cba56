#pragma once

#include "UI/Panel/Charts/StackedBar.h"

#include <functional>

namespace UI {

// The legend of a stacked bar: for each segment a small swatch of its colour,
// its name and its value as `format` writes it.
class SegmentKey : public QWidget {
public:
    SegmentKey(const QList<StackedBar::Segment>& segments, std::function<QString(double)> format,
               QWidget* parent = nullptr);
};

} // namespace UI
