#pragma once

#include "Platform/Desktop/AddressOpener.h"

namespace Platform::Linux {

// The program the desktop's MIME associations register for the scheme
// (x-scheme-handler/<scheme>), launched through GIO.
class GioAddressOpener : public AddressOpener {
public:
    bool open(const QString& address) override;
    bool handles(const QString& scheme) override;
};

} // namespace Platform::Linux
