#include "Features/SystemMonitor/Sensors/SensorService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/SystemMonitor/Sampling/PollTimer.h"
#include "Features/SystemMonitor/Sensors/SensorEngine.h"

#include <QPointer>
#include <QTimer>


namespace Features::SystemMonitor {

struct SensorService::Result {
    std::optional<SensorEngine::Snapshot> snapshot;
};

SensorService::SensorService(std::shared_ptr<SensorEngine> engine, QObject* parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_pollQueue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.sensors.poll")))
{
}

SensorService::~SensorService() = default;

SensorService& SensorService::shared()
{
    static SensorService service(SensorEngine::makeDefault());
    return service;
}

void SensorService::start(double seconds)
{
    stop();
    refresh();
    m_timer = PollTimer::start(this, seconds, [this] { refresh(); });
    Base::Log::sensors().notice("Sensor monitoring started");
}

void SensorService::refresh()
{
    if (m_inFlight)
        return;
    const quint64 generation = ++m_generation;
    m_inFlight = generation;
    QPointer<SensorService> service(this);
    m_pollQueue->async([engine = m_engine, service, generation] {
        auto result = std::make_shared<Result>(Result{engine->snapshot()});
        // Dropped by Qt when the service is gone before it arrives.
        QMetaObject::invokeMethod(
            service.data(), [service, result, generation] {
                if (service)
                    service->receive(result, generation);
            },
            Qt::QueuedConnection);
    });
}

void SensorService::receive(const std::shared_ptr<Result>& result, quint64 generation)
{
    if (m_inFlight != generation)
        return;
    m_inFlight.reset();
    if (result->snapshot) {
        m_isAvailable = true;
        m_temperatures = result->snapshot->temperatures;
        m_power = result->snapshot->power;
        m_voltage = result->snapshot->voltage;
        m_fans = result->snapshot->fans;
    } else {
        m_isAvailable = false;
    }
    emit changed();
}

void SensorService::stop()
{
    delete m_timer;
    m_timer = nullptr;
    ++m_generation;
    m_inFlight.reset();
    m_isAvailable = false;
    m_temperatures.clear();
    m_power.clear();
    m_voltage.clear();
    m_fans.clear();
    emit changed();
}

} // namespace Features::SystemMonitor
