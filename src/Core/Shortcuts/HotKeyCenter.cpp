#include "Core/Shortcuts/HotKeyCenter.h"

#include "Base/Log/Log.h"
#include "Platform/Input/HotKeys/HotKeyBackend.h"

namespace Core {

HotKeyCenter::HotKeyCenter(Platform::HotKeyBackend& backend, QObject* parent)
    : QObject(parent)
    , m_backend(backend)
{
}

std::optional<uint32_t> HotKeyCenter::registerShortcut(const GlobalShortcut& shortcut, std::function<void()> handler)
{
    if (!m_pressHandlerInstalled)
        m_pressHandlerInstalled = m_backend.installPressHandler([this](uint32_t id) { pressed(id); });
    // Ids are used up even by a refused registration, so none is ever reused.
    const uint32_t id = m_nextID++;
    if (!grab(id, shortcut))
        return std::nullopt;
    // While a recorder listens no key may be held: the grab only proved the
    // combination can be had, and the key waits with the others.
    if (isSuspended()) {
        m_backend.release(id);
        m_suspended[id] = Registration{shortcut, std::move(handler)};
        return id;
    }
    m_registrations[id] = Registration{shortcut, std::move(handler)};
    return id;
}

void HotKeyCenter::unregister(uint32_t id)
{
    m_suspended.erase(id);
    if (m_registrations.erase(id))
        m_backend.release(id);
}

void HotKeyCenter::suspendAll()
{
    if (m_suspensions++ > 0)
        return;
    for (const auto& [id, registration] : m_registrations)
        m_backend.release(id);
    m_suspended = std::move(m_registrations);
    m_registrations.clear();
}

void HotKeyCenter::resumeAll()
{
    if (m_suspensions == 0)
        return;
    if (--m_suspensions > 0)
        return;
    auto suspended = std::move(m_suspended);
    m_suspended.clear();
    for (auto& [id, registration] : suspended) {
        if (grab(id, registration.shortcut))
            m_registrations[id] = std::move(registration);
    }
}

bool HotKeyCenter::grab(uint32_t id, const GlobalShortcut& shortcut)
{
    const int status = m_backend.grab(id, shortcut.keyCode, shortcut.carbonModifiers);
    if (status == Platform::HotKeyBackend::granted)
        return true;
    Base::Log::shortcut().error("Failed to register {}: status {}", Base::pub(shortcut.displayString()), status);
    return false;
}

void HotKeyCenter::pressed(uint32_t id)
{
    QMetaObject::invokeMethod(this, [this, id] { runHandler(id); }, Qt::QueuedConnection);
}

void HotKeyCenter::runHandler(uint32_t id)
{
    const auto found = m_registrations.find(id);
    if (found == m_registrations.end())
        return;
    // A copy: the handler may unregister its own hot key.
    const std::function<void()> handler = found->second.handler;
    if (handler)
        handler();
}

} // namespace Core
