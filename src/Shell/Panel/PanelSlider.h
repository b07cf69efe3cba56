#pragma once

namespace Shell {

// The two sliders of the panel's home page, each shown by its own switch
// ("panel.showsDisplaySlider", "panel.showsSoundSlider").
enum class PanelSlider { display, sound };

} // namespace Shell
