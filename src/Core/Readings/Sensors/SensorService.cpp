#include "Core/Readings/Sensors/SensorService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Beat/SharedTick.h"
#include "Core/Readings/Sensors/SensorEngine.h"


namespace Core {

struct SensorService::Result {
    std::optional<SensorEngine::Snapshot> snapshot;
    bool reportsNoSensors = false;
};

SensorService::SensorService(Core::SharedTick& tick, std::shared_ptr<SensorEngine> engine, QObject* parent)
    : QObject(parent)
    , m_tick(tick)
    , m_engine(std::move(engine))
    , m_polls(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.sensors.poll")))
{
}

SensorService::~SensorService() = default;

void SensorService::start(double seconds)
{
    stop();
    refresh();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(seconds), [this] { refresh(); });
    Base::Log::sensors().notice("Sensor monitoring started");
}

void SensorService::refresh()
{
    if (m_polls->isBusy())
        return;
    m_polls->run(
        [engine = m_engine] {
            std::optional<SensorEngine::Snapshot> snapshot = engine->snapshot();
            return Result{std::move(snapshot), engine->reportsNoSensors()};
        },
        [this](const Result& result) { receive(result); });
}

void SensorService::receive(const Result& result)
{
    m_reportsNoSensors = result.reportsNoSensors;
    if (result.snapshot) {
        m_isAvailable = true;
        m_temperatures = result.snapshot->temperatures;
        m_power = result.snapshot->power;
        m_voltage = result.snapshot->voltage;
        m_fans = result.snapshot->fans;
    } else {
        m_isAvailable = false;
    }
    emit changed();
}

void SensorService::stop()
{
    m_beat.reset();
    m_polls->cancel();
    m_isAvailable = false;
    m_temperatures.clear();
    m_power.clear();
    m_voltage.clear();
    m_fans.clear();
    emit changed();
}

} // namespace Core
