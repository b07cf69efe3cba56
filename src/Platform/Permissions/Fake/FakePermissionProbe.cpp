#include "Platform/Permissions/Fake/FakePermissionProbe.h"

#include <thread>

namespace Platform::Fake {

FakePermissionProbe::~FakePermissionProbe()
{
    // Queries still running on workers finish before the probe goes.
    QMutexLocker lock(&m_mutex);
    m_held.clear();
    m_released.wakeAll();
    while (m_running > 0)
        m_released.wait(&m_mutex);
}

void FakePermissionProbe::requestContacts(std::function<void()> answered)
{
    prompts.append(QStringLiteral("contacts"));
    // The system answers on a queue of its own.
    std::thread(std::move(answered)).detach();
}

void FakePermissionProbe::requestCamera(std::function<void()> answered)
{
    prompts.append(QStringLiteral("camera"));
    m_pendingCamera = std::move(answered);
}

void FakePermissionProbe::answerCamera(Authorization grant)
{
    camera = grant;
    // Answered on a thread of its own, as the system does, but finished on
    // return, so that a test knows the answer is on its way.
    if (auto answered = std::exchange(m_pendingCamera, {}))
        std::thread(std::move(answered)).join();
}

void FakePermissionProbe::waitWhileHeld(const QString& name)
{
    ++m_queries[name];
    ++m_running;
    while (m_held.contains(name))
        m_released.wait(&m_mutex);
    --m_running;
    m_released.wakeAll();
}

std::optional<bool> FakePermissionProbe::serviceRuns(const QString& busName, bool systemBus)
{
    QMutexLocker lock(&m_mutex);
    waitWhileHeld(busName);
    if (systemBus && !systemBusReachable)
        return std::nullopt;
    return m_services.value(busName, false);
}

void FakePermissionProbe::setServiceRuns(const QString& busName, bool runs)
{
    QMutexLocker lock(&m_mutex);
    m_services.insert(busName, runs);
}

void FakePermissionProbe::hold(const QString& applicationIdentifier)
{
    QMutexLocker lock(&m_mutex);
    m_held.insert(applicationIdentifier);
}

void FakePermissionProbe::release(const QString& applicationIdentifier)
{
    QMutexLocker lock(&m_mutex);
    m_held.remove(applicationIdentifier);
    m_released.wakeAll();
}

int FakePermissionProbe::consentQueries(const QString& applicationIdentifier) const
{
    QMutexLocker lock(&m_mutex);
    return m_queries.value(applicationIdentifier);
}

Base::Result<void> FakePermissionProbe::openSettings(const QUrl& address)
{
    if (settingsUnavailable)
        return Base::failure(*settingsUnavailable);
    openedAddresses.append(address);
    return {};
}

} // namespace Platform::Fake
