#pragma once

#include "Platform/Displays/DisplayOutputs.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace Platform::Linux {

class X11DisplayConnection;

// The outputs through RandR on a private connection to `displayName`.
class RandrDisplayOutputs : public DisplayOutputs {
public:
    explicit RandrDisplayOutputs(QByteArray displayName);
    ~RandrDisplayOutputs() override;

    bool isAvailable() override;
    QList<DisplayOutput> active() override;
    std::optional<GammaRamps> gamma(uint32_t output) override;
    bool setGamma(uint32_t output, const GammaRamps& ramps) override;
    Base::Result<OutputPlacement> switchOff(uint32_t output,
                                            const std::function<bool(const OutputPlacement&)>& record) override;
    bool switchOn(const OutputPlacement& placement) override;
    bool isPluggedIn(const OutputPlacement& placement) override;

private:
    bool ready();

    std::mutex m_lock;
    std::unique_ptr<X11DisplayConnection> m_x;
    bool m_checkedRandr = false;
    bool m_hasRandr = false;
};

} // namespace Platform::Linux
