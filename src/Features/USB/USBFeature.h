#pragma once

#include "Shell/FeatureModule.h"

namespace Shell {
struct FeatureContext;
}

namespace Features::USB {

class USBDeviceService;

// The USB list: the launcher sets the service's "menuBar" consumer on every
// reconcile, as the readouts need it. The service is the one the System
// page also finds through `USBDeviceService::shared()`, so this module is
// given it until the page is handed it too.
class USBFeature : public Shell::FeatureModule {
public:
    explicit USBFeature(USBDeviceService& service);

    void install(Shell::FeatureContext& context);

    USBDeviceService& service() { return m_service; }

private:
    USBDeviceService& m_service;
};

} // namespace Features::USB
