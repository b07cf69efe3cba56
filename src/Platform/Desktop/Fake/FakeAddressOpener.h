#pragma once

#include "Platform/Desktop/AddressOpener.h"

#include <QStringList>

namespace Platform::Fake {

// Opens addresses of the schemes a test registers, and records them.
class FakeAddressOpener : public AddressOpener {
public:
    bool open(const QString& address) override
    {
        if (!registeredSchemes.contains(schemeOf(address)))
            return false;
        opened.append(address);
        return true;
    }

    bool handles(const QString& scheme) override { return registeredSchemes.contains(scheme); }

    QStringList registeredSchemes;
    QStringList opened;
};

} // namespace Platform::Fake
