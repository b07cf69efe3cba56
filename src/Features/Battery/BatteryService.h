#pragma once

#include "Base/Files/StoreFile.h"
#include "Features/Battery/BatteryInfo.h"
#include "Features/Battery/PowerHistory.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Platform {
class PowerSupplies;
}

namespace Features::Battery {

// Keeps the latest battery reading and the power history for the views,
// reading every `interval` seconds while the launcher keeps it running. On
// the GUI thread; a reading is a handful of small sysfs files.
class BatteryService : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // The history is loaded from `historyPath` at once.
    BatteryService(Core::SharedTick& tick, const Platform::PowerSupplies& supplies, QString historyPath, Clock clock,
                   QObject* parent = nullptr);
    ~BatteryService() override;

    void start(double intervalSeconds);
    void stop();
    bool isRunning() const;

    // What every firing does: read, publish, record.
    void takeReading();

    const std::optional<BatteryInfo>& info() const { return m_info; }
    const PowerHistory& history() const { return m_history; }

    // Empties the history and its file.
    void forgetHistory();

signals:
    void infoChanged();
    void historyChanged();

private:
    void record(const std::optional<BatteryInfo>& reading);
    void saveHistory();

    Core::SharedTick& m_tick;
    const Platform::PowerSupplies& m_supplies;
    Base::StoreFile m_historyFile;
    Clock m_clock;
    std::optional<BatteryInfo> m_info;
    PowerHistory m_history;
    std::unique_ptr<Core::TickSubscription> m_beat;
};

} // namespace Features::Battery
