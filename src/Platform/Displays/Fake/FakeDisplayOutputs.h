#pragma once

#include "Platform/Displays/DisplayOutputs.h"

#include <QHash>

#include <mutex>

namespace Platform::Fake {

// Outputs a test sets; gamma ramps of 256 steps start as the identity.
class FakeDisplayOutputs : public DisplayOutputs {
public:
    void setOutputs(QList<DisplayOutput> outputs);
    void setAvailable(bool available) { m_available = available; }
    void setRefusesSwitching(bool refuses) { m_refuses = refuses; }
    int setGammaCalls() const { return m_setGammaCalls; }
    QList<uint32_t> switchedOn() const { return m_switchedOn; }

    bool isAvailable() override { return m_available; }
    QList<DisplayOutput> active() override;
    std::optional<GammaRamps> gamma(uint32_t output) override;
    bool setGamma(uint32_t output, const GammaRamps& ramps) override;
    Base::Result<OutputPlacement> switchOff(uint32_t output,
                                            const std::function<bool(const OutputPlacement&)>& record) override;
    bool switchOn(const OutputPlacement& placement) override;
    bool isPluggedIn(const OutputPlacement& placement) override;

private:
    std::mutex m_lock;
    QList<DisplayOutput> m_outputs;
    QList<DisplayOutput> m_off;
    QHash<uint32_t, GammaRamps> m_gamma;
    QList<uint32_t> m_switchedOn;
    int m_setGammaCalls = 0;
    bool m_available = true;
    bool m_refuses = false;
};

} // namespace Platform::Fake
