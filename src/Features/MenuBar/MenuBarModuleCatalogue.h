#pragma once

#include <QString>

namespace Core {
enum class MenuBarModule;
struct MenuBarOptions;
} // namespace Core

namespace Features::MenuBar {

// What the settings say of each readout: its name, a worst-case example of
// its text with the given styles, and the width that text is expected to
// take (a fixed estimate, not a measurement).
class MenuBarModuleCatalogue {
public:
    static QString title(Core::MenuBarModule module);
    static QString sample(Core::MenuBarModule module, const Core::MenuBarOptions& options);
    static double approximateWidth(Core::MenuBarModule module, const Core::MenuBarOptions& options);
    // Only these draw a history graph.
    static bool drawsGraph(Core::MenuBarModule module);
};

} // namespace Features::MenuBar
