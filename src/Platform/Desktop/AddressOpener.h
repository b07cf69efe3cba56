#pragma once

#include <QString>

namespace Platform {

// Hands an address to the program the desktop registered for its scheme
// ("dict:"), as one argument, never through a shell; where no program is
// registered nothing else is tried.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;

    // The address is taken as written (already percent-encoded): some
    // schemes put a word where an address parser wants a host name. False
    // when it has no scheme, no program is registered for the scheme, or
    // the program could not be started.
    virtual bool open(const QString& address) = 0;
    // Whether a program is registered for the scheme ("tel", "mailto").
    virtual bool handles(const QString& scheme) = 0;

    // The scheme the address begins with ("dict"), lower-cased; empty when
    // it begins with none.
    static QString schemeOf(const QString& address);
};

} // namespace Platform
