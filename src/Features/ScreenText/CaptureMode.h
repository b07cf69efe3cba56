#pragma once

namespace Features::ScreenText {

// The three kinds of still capture: a dragged rectangle, a picked window, a
// whole display.
enum class CaptureMode { area, window, screen };

} // namespace Features::ScreenText
