#pragma once

namespace UI {

// The arithmetic behind the panel's sliders and gauges, apart from painting so
// that tests can check it by value. Lengths are in device-independent pixels.
class PanelGeometry {
public:
    // `value` limited to 0...1; a value that is not a number counts as 0.
    static double unitClamped(double value);

    // Width of a capsule slider's white fill: a circle of the slider's height
    // at 0, the whole track at 1.
    static double sliderFillWidth(double value, double width, double height);
    // The value a pointer at `x` (the slider's own coordinates) sets.
    static double sliderValueAt(double x, double width, double height);
};

} // namespace UI
