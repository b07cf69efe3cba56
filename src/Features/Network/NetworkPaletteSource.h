#pragma once

#include "Features/Network/NetworkPaletteRows.h"
#include "Shell/Palette/PaletteSource.h"
#include "Shell/Palette/RefreshedRows.h"

namespace Features::Network {

class VPNService;

// The network family at every opening: the VPNs as the service last read
// them, with a fresh read started (never a blocking one); VPNs that read
// brings come as late rows.
class NetworkPaletteSource : public Shell::PaletteSource {
public:
    NetworkPaletteSource(VPNService& vpn, std::function<void()> openSpeedTest);

    Rows rows(const Shell::PaletteOpening&) override;
    void lateRows(const Shell::PaletteOpening&, Deliver deliver) override;

private:
    Shell::RefreshedRows m_rows;
};

} // namespace Features::Network
