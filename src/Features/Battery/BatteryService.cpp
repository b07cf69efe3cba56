#include "Features/Battery/BatteryService.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Features/Battery/BatteryReading.h"
#include "Platform/Devices/PowerSupplies.h"

#include <QFile>
#include <QTimer>

namespace Features::Battery {

namespace {

// A damaged or missing file starts an empty history; the next save replaces it.
PowerHistory loadedPowerHistory(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PowerHistory::fromJson(file.readAll()).value_or(PowerHistory{});
}

} // namespace

BatteryService::BatteryService(const Platform::PowerSupplies& supplies, QString historyPath, Clock clock,
                               QObject* parent)
    : QObject(parent)
    , m_supplies(supplies)
    , m_historyPath(std::move(historyPath))
    , m_clock(std::move(clock))
    , m_history(loadedPowerHistory(m_historyPath))
{
}

BatteryService::~BatteryService() = default;

void BatteryService::start(double intervalSeconds)
{
    stop();
    takeReading();
    m_timer = std::make_unique<QTimer>();
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setInterval(int(std::max(intervalSeconds, 0.001) * 1000));
    connect(m_timer.get(), &QTimer::timeout, this, &BatteryService::takeReading);
    m_timer->start();
}

void BatteryService::stop()
{
    m_timer.reset();
    m_info.reset();
    emit infoChanged();
}

bool BatteryService::isRunning() const
{
    return m_timer != nullptr;
}

void BatteryService::takeReading()
{
    m_info = BatteryReading::read(m_supplies);
    emit infoChanged();
    record(m_info);
}

void BatteryService::record(const std::optional<BatteryInfo>& reading)
{
    if (!reading)
        return;
    if (m_history.record(reading->percentage, reading->isCharging, m_clock())) {
        saveHistory();
        emit historyChanged();
    }
}

void BatteryService::forgetHistory()
{
    m_history = {};
    emit historyChanged();
    saveHistory();
}

// Failures are silent: the samples stay in memory and go out with the next save.
void BatteryService::saveHistory() const
{
    (void)Base::AtomicFile::write(m_historyPath, m_history.toJson(), Base::ApplicationSupport::ownerReadWrite);
}

} // namespace Features::Battery
