#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::NetworkInspector {

// The inspector's two palette rows: start or stop the local proxy, and
// pause or resume the capture of its traffic. Both read the state again when
// they run, so they flip it as it is then.
class InspectorPaletteSource : public Shell::PaletteSource {
public:
    struct Proxy {
        std::function<bool()> isRunning;
        std::function<bool()> isCapturing;
        // "127.0.0.1:" and the port.
        std::function<QString()> address;
        std::function<void()> start;
        std::function<void()> stop;
        // Also tells a running proxy, so it follows at once.
        std::function<void(bool)> setCapturing;
    };

    explicit InspectorPaletteSource(Proxy proxy);

    Rows rows(const Shell::PaletteOpening& opening) override;

    static Rows rows(const Proxy& proxy);

private:
    Proxy m_proxy;
};

} // namespace Features::NetworkInspector
