#include "Platform/Displays/Fake/FakeDisplayOutputs.h"

namespace Platform::Fake {

void FakeDisplayOutputs::setOutputs(QList<DisplayOutput> outputs)
{
    const std::lock_guard lock(m_lock);
    m_outputs = std::move(outputs);
    m_off.clear();
}

QList<DisplayOutput> FakeDisplayOutputs::active()
{
    const std::lock_guard lock(m_lock);
    return m_outputs;
}

std::optional<GammaRamps> FakeDisplayOutputs::gamma(uint32_t output)
{
    const std::lock_guard lock(m_lock);
    for (const DisplayOutput& known : m_outputs)
        if (known.id == output)
            return m_gamma.value(output, GammaRamps::linear(256, 1.0));
    return std::nullopt;
}

bool FakeDisplayOutputs::setGamma(uint32_t output, const GammaRamps& ramps)
{
    const std::lock_guard lock(m_lock);
    ++m_setGammaCalls;
    m_gamma.insert(output, ramps);
    return true;
}

Base::Result<OutputPlacement> FakeDisplayOutputs::switchOff(uint32_t output,
                                                            const std::function<bool(const OutputPlacement&)>& record)
{
    const std::lock_guard lock(m_lock);
    if (m_refuses)
        return Base::failure(QStringLiteral("Refused."));
    for (qsizetype i = 0; i < m_outputs.size(); ++i)
        if (m_outputs[i].id == output) {
            const DisplayOutput& off = m_outputs[i];
            const OutputPlacement placement{.output = off.id, .connector = off.connector, .key = off.key,
                                            .name = off.edidName, .isBuiltIn = off.isBuiltIn, .crtc = 1, .mode = 1};
            if (!record(placement))
                return Base::failure(QStringLiteral("It could not be recorded."));
            m_off.append(m_outputs.takeAt(i));
            return placement;
        }
    return Base::failure(QStringLiteral("That display is not on."));
}

bool FakeDisplayOutputs::switchOn(const OutputPlacement& placement)
{
    const std::lock_guard lock(m_lock);
    m_switchedOn.append(placement.output);
    if (m_refuses)
        return false;
    for (qsizetype i = 0; i < m_off.size(); ++i)
        if (m_off[i].connector == placement.connector && m_off[i].key == placement.key) {
            m_outputs.append(m_off.takeAt(i));
            return true;
        }
    for (const DisplayOutput& known : m_outputs)
        if (known.connector == placement.connector)
            return true;
    return false;
}

bool FakeDisplayOutputs::isPluggedIn(const OutputPlacement& placement)
{
    const std::lock_guard lock(m_lock);
    for (const QList<DisplayOutput>* list : {&m_outputs, &m_off})
        for (const DisplayOutput& known : *list)
            if (known.connector == placement.connector && known.key == placement.key)
                return true;
    return false;
}

} // namespace Platform::Fake
