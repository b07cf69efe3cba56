#include "Platform/Input/Fake/FakeHotKeyBackend.h"

namespace Platform::Fake {

bool FakeHotKeyBackend::installPressHandler(PressHandler handler)
{
    ++m_installAttempts;
    if (!m_available)
        return false;
    m_handler = std::move(handler);
    return true;
}

int FakeHotKeyBackend::grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers)
{
    ++m_grabAttempts;
    if (!m_available)
        return unavailable;
    const Combination combination{keyCode, carbonModifiers};
    if (m_heldElsewhere.contains(combination) || isGrabbed(keyCode, carbonModifiers))
        return refused;
    m_grabs.insert(id, combination);
    return granted;
}

void FakeHotKeyBackend::release(uint32_t id)
{
    m_grabs.remove(id);
}

void FakeHotKeyBackend::holdElsewhere(uint32_t keyCode, uint32_t carbonModifiers)
{
    m_heldElsewhere.append({keyCode, carbonModifiers});
}

void FakeHotKeyBackend::stopHoldingElsewhere(uint32_t keyCode, uint32_t carbonModifiers)
{
    m_heldElsewhere.removeAll(Combination{keyCode, carbonModifiers});
}

bool FakeHotKeyBackend::press(uint32_t id)
{
    if (!m_handler)
        return false;
    m_handler(id);
    return true;
}

bool FakeHotKeyBackend::isGrabbed(uint32_t keyCode, uint32_t carbonModifiers) const
{
    for (const Combination& held : m_grabs)
        if (held == Combination{keyCode, carbonModifiers})
            return true;
    return false;
}

} // namespace Platform::Fake
