#pragma once

#include "Base/Result.h"
#include "Platform/Displays/DisplayOutput.h"
#include "Platform/Displays/GammaRamps.h"
#include "Platform/Displays/OutputPlacement.h"

#include <QList>

#include <functional>
#include <optional>

namespace Platform {

// The X server's outputs: which drive a display, their gamma ramps, and
// switching one off and on. Each call is a short round trip to the server;
// any thread, one call at a time.
class DisplayOutputs {
public:
    virtual ~DisplayOutputs() = default;

    // False where there is no X server with RandR.
    virtual bool isAvailable() = 0;
    // Outputs with a CRTC, in the server's order.
    virtual QList<DisplayOutput> active() = 0;
    virtual std::optional<GammaRamps> gamma(uint32_t output) = 0;
    virtual bool setGamma(uint32_t output, const GammaRamps& ramps) = 0;
    // Takes the output's CRTC away and shrinks the screen to what is left
    // lit; gives where it was, to switch it on again. `record` is given the
    // placement first, while the server is held; when it returns false
    // nothing is switched.
    virtual Base::Result<OutputPlacement> switchOff(uint32_t output,
                                                    const std::function<bool(const OutputPlacement&)>& record) = 0;
    // Finds the output by its connector (and display, when recorded) and
    // puts it back where it was.
    virtual bool switchOn(const OutputPlacement& placement) = 0;
    // Whether an output with the placement's connector is plugged in.
    virtual bool isPluggedIn(const OutputPlacement& placement) = 0;
};

} // namespace Platform
