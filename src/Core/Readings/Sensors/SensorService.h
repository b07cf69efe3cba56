#pragma once

#include "Core/Readings/Sensors/FanReading.h"
#include "Core/Readings/Sensors/SensorReading.h"

#include <QList>
#include <QObject>

#include <memory>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Base {
class QueuedWork;
}

namespace Core {

class SensorEngine;

// Keeps the temperatures, power figures, battery voltage and fan speeds
// current while something needs them. Polls run one at a time on the
// "com.tessary.app.sensors.poll" queue; a stop drops the result of the poll
// under way.
class SensorService : public QObject {
    Q_OBJECT
public:
    SensorService(Core::SharedTick& tick, std::shared_ptr<SensorEngine> engine, QObject* parent = nullptr);
    ~SensorService() override;

    // Restarts polling every `seconds`, polling at once.
    void start(double seconds);
    // Stops polling and empties what is published.
    void stop();
    // Starts one poll unless one is under way.
    void refresh();
    // Exactly while the repeating timer exists.
    bool isRunning() const { return m_beat != nullptr; }

    bool isAvailable() const { return m_isAvailable; }
    // A poll found that this computer has no sensors to read; kept once known.
    bool reportsNoSensors() const { return m_reportsNoSensors; }
    const QList<SensorReading>& temperatures() const { return m_temperatures; }
    const QList<SensorReading>& power() const { return m_power; }
    const QList<SensorReading>& voltage() const { return m_voltage; }
    const QList<FanReading>& fans() const { return m_fans; }

signals:
    // Emitted after every poll that arrived and after a stop.
    void changed();

private:
    struct Result;
    void receive(const Result& result);

    Core::SharedTick& m_tick;
    std::shared_ptr<SensorEngine> m_engine;
    std::unique_ptr<Core::TickSubscription> m_beat;

    bool m_isAvailable = false;
    bool m_reportsNoSensors = false;
    QList<SensorReading> m_temperatures;
    QList<SensorReading> m_power;
    QList<SensorReading> m_voltage;
    QList<FanReading> m_fans;
    // Last, so that it is ended first and no poll outlives the service.
    std::unique_ptr<Base::QueuedWork> m_polls;
};

} // namespace Core
