#include "Features/Battery/BatteryService.h"

#include "Base/Log/Log.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Battery/BatteryReading.h"
#include "Platform/Devices/PowerSupplies.h"


namespace Features::Battery {

namespace {

// Readings every few minutes for weeks fit many times over.
constexpr qsizetype largestPowerHistory = 16 * 1024 * 1024;

// Only a missing file starts an empty history: a damaged one is set aside
// first, so the next save never replaces it.
PowerHistory loadedPowerHistory(Base::StoreFile& file)
{
    const std::optional<QByteArray> bytes = file.read();
    if (!bytes)
        return {};
    std::optional<PowerHistory> history = PowerHistory::fromJson(*bytes);
    if (history)
        return std::move(*history);
    file.keepAside(QStringLiteral("not a power history"));
    return {};
}

} // namespace

BatteryService::BatteryService(Core::SharedTick& tick, const Platform::PowerSupplies& supplies, QString historyPath,
                               Clock clock, QObject* parent)
    : QObject(parent)
    , m_tick(tick)
    , m_supplies(supplies)
    , m_historyFile(std::move(historyPath), largestPowerHistory, Base::Log::power(), "Power history unreadable: {}")
    , m_clock(std::move(clock))
    , m_history(loadedPowerHistory(m_historyFile))
{
}

BatteryService::~BatteryService() = default;

void BatteryService::start(double intervalSeconds)
{
    stop();
    takeReading();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(intervalSeconds), [this] { takeReading(); });
}

void BatteryService::stop()
{
    m_beat.reset();
    m_info.reset();
    emit infoChanged();
}

bool BatteryService::isRunning() const
{
    return m_beat != nullptr;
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
void BatteryService::saveHistory()
{
    (void)m_historyFile.write(m_history.toJson());
}

} // namespace Features::Battery
