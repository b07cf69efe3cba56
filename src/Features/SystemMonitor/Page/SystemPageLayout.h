#pragma once

namespace Features::SystemMonitor {

// How the System page lays out its cards for the width it is given.
class SystemPageLayout {
public:
    static constexpr double maximumContentWidth = 1100;
    static constexpr double fourColumnWidth = 800;

    // 4 from 800 points of content width, else 2 (also before the width is known).
    static int columns(double width);
};

} // namespace Features::SystemMonitor
