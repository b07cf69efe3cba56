#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
class SharedTick;
}

namespace Platform {
class Backends;
class NetworkBackends;
class Pasteboard;
}

namespace Shell {
class Contributions;
class PaletteSource;
}
class QNetworkAccessManager;

namespace UI {
struct FeatureContext;
}

namespace Features::Network {

class AddressAnswerSource;
class NetworkServices;

// The machine's network: owns its services and brings the shell its
// settings, the monitor and the VPN list for the demand, stopping them at
// teardown, the status menu's network lines and VPN switches, the panel's
// Network section, and the Speed Test page, whose run the window's closing
// cancels; the palette's speed-test and VPN rows, and the typed "my ip" rows;
// the automation steps that connect and disconnect a VPN, and whether the
// Wi-Fi name may be read, lent to other features.
class NetworkFeature : public Shell::FeatureModule {
public:
    NetworkFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults);
    ~NetworkFeature() override;

    void install(UI::FeatureContext& context);

    NetworkServices& services() { return *m_services; }

private:
    void addAddressRows(UI::FeatureContext& context);
    void addAutomationSteps(Shell::Contributions& contributions);

    Platform::NetworkBackends& m_network;
    Platform::Pasteboard& m_pasteboard;
    std::unique_ptr<NetworkServices> m_services;
    // After the services, so it goes first.
    std::unique_ptr<Shell::PaletteSource> m_paletteRows;
    // Made at the first public-address lookup.
    std::unique_ptr<QNetworkAccessManager> m_http;
    std::unique_ptr<AddressAnswerSource> m_addressRows;
};

} // namespace Features::Network
