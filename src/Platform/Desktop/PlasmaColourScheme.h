#pragma once

#include "Base/Result.h"

#include <QString>

#include <functional>
#include <optional>

namespace Platform {

// KDE Plasma's colour scheme: the one in use and applying another. GUI
// thread; applying answers once, on it.
class PlasmaColourScheme {
public:
    using Done = std::function<void(Base::Result<void>)>;

    virtual ~PlasmaColourScheme() = default;

    // The scheme in use; none outside a Plasma session or where nothing can
    // apply a scheme.
    virtual std::optional<QString> current() = 0;
    virtual void apply(const QString& scheme, Done done) = 0;
};

} // namespace Platform
