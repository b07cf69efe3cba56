#include "UI/Settings/Permissions/DesktopServiceReadings.h"

#include "Platform/Permissions/PermissionProbe.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace UI {

DesktopServiceReadings::DesktopServiceReadings(Platform::PermissionProbe& probe, QThreadPool& queue,
                                               std::chrono::milliseconds timeLimit,
                                               QList<Core::DesktopService> services, QObject* parent)
    : QObject(parent), m_probe(probe), m_queue(queue), m_timeLimit(timeLimit), m_services(std::move(services))
{
}

DesktopServiceReadings::~DesktopServiceReadings() = default;

Core::PermissionState DesktopServiceReadings::state(const QString& busName) const
{
    return m_states.value(busName, Core::PermissionState::unknown(QStringLiteral("Checking")));
}

void DesktopServiceReadings::refresh()
{
    const int generation = ++m_generation;
    for (const Core::DesktopService& service : m_services) {
        // A question still running is neither asked again nor given a second limit.
        if (m_inFlight.contains(service.busName))
            continue;
        ask(service, generation);
    }
}

void DesktopServiceReadings::ask(const Core::DesktopService& service, int generation)
{
    const QString busName = service.busName;
    m_inFlight.insert(busName);
    QPointer<DesktopServiceReadings> readings(this);
    Platform::PermissionProbe* probe = &m_probe;
    m_queue.start([readings, probe, service] {
        const Core::PermissionState answer = Core::DesktopService::state(service, *probe);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [readings, busName = service.busName, answer] {
                if (!readings)
                    return;
                readings->m_inFlight.remove(busName);
                readings->set(busName, answer);
            },
            Qt::QueuedConnection);
    });
    QTimer::singleShot(m_timeLimit, this, [this, busName, generation] {
        if (!m_inFlight.contains(busName))
            return;
        // A newer refresh's reading is not covered up by an older limit.
        if (m_states.contains(busName) && m_generation != generation)
            return;
        set(busName, Core::PermissionState::unknown(QStringLiteral("Did not answer")));
    });
}

void DesktopServiceReadings::set(const QString& busName, const Core::PermissionState& state)
{
    m_states.insert(busName, state);
    emit changed();
}

} // namespace UI
