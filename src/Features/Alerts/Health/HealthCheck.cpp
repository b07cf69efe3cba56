#include "Features/Alerts/Health/HealthCheck.h"

#include "Base/Log/Log.h"
#include "Base/Process/RunStop.h"
#include "Base/Text/ByteFormatting.h"
#include "Base/Threads/QueuedWork.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Features::Alerts {

namespace {

using Status = HealthFinding::Status;
using Remedy = HealthFinding::Remedy;

constexpr double defaultFreeLimit = 10;        // percent
constexpr double defaultTemperatureLimit = 95; // °C
constexpr double weakSignal = -75;             // dBm
constexpr qint64 reclaimableWorthMentioning = 5LL * 1024 * 1024 * 1024;

QString healthSize(qint64 bytes)
{
    return Base::ByteFormatting::size(bytes < 0 ? 0 : quint64(bytes));
}

QString roundedText(double value)
{
    return QString::number(std::llround(value));
}

QString namesOf(const QList<Network::VPNConnection>& connections, Network::VPNConnection::Status status)
{
    QStringList names;
    for (const Network::VPNConnection& connection : connections) {
        if (connection.status == status)
            names.append(connection.name);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

HealthCheck::HealthCheck(Sources sources, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_stop(std::make_shared<Base::RunStop>())
    , m_runs(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.health")))
{
}

// The queue then waits only for the read in hand, not for the whole run.
HealthCheck::~HealthCheck()
{
    m_stop->stop();
}

void HealthCheck::run()
{
    if (m_isRunning)
        return;
    m_isRunning = true;
    emit changed();
    const Published published = m_sources.published ? m_sources.published() : Published{};
    m_runs->run([published, sources = m_sources, stop = m_stop]() -> std::optional<HealthReport> {
        auto found = findings(published, sources, *stop);
        if (!found)
            return std::nullopt;
        return HealthReport{std::move(*found), sources.now ? sources.now() : QDateTime::currentDateTime()};
    },
                [this](const std::optional<HealthReport>& report) {
                    if (report)
                        publish(*report);
                });
}

std::optional<int> HealthCheck::reviewableCount() const
{
    if (!m_report)
        return std::nullopt;
    return int(m_report->reviewable().size());
}

void HealthCheck::watch(QObject* receiver, std::function<void()> changed) const
{
    connect(this, &HealthCheck::changed, receiver, std::move(changed));
}

void HealthCheck::publish(const HealthReport& report)
{
    m_report = report;
    m_isRunning = false;
    Base::Log::app().notice("Health check: {} to review, {} not checked", report.reviewable().size(),
                            report.skipped().size());
    emit changed();
}

std::optional<QList<HealthFinding>> HealthCheck::findings(const Published& published, const Sources& sources,
                                                          Base::RunStop& stop)
{
    const auto going = [&stop] { return !stop.isStopped(); };
    const auto info = sources.battery && going() ? sources.battery() : std::nullopt;
    const QList<Disks::Disk> volumes = sources.volumes && going() ? sources.volumes() : QList<Disks::Disk>();
    const QList<DriveAnswer> drives = sources.drives && going() ? sources.drives(volumes, stop) : QList<DriveAnswer>();
    const QList<StartupItem> items = sources.startupItems && going() ? sources.startupItems(stop) : QList<StartupItem>();
    // What a stop cut short would read as not there.
    if (!going())
        return std::nullopt;
    QList<HealthFinding> all{
        battery(info),
        diskHealth(drives),
        storage(volumes, published.thresholds),
        memoryFinding(published.memoryPressureLevel),
        network(published.network),
        vpn(published.vpn, published.vpnUnavailable),
        sensors(published.temperatures, published.thresholds, published.reportsNoSensors),
        startup(items),
    };
    return all + reclaimable(published.safeReclaimableBytes);
}

HealthFinding HealthCheck::battery(const std::optional<Battery::BatteryInfo>& info)
{
    HealthFinding finding{QStringLiteral("battery"), QStringLiteral("Battery"), Status::good, {}, Remedy::none};
    if (!info) {
        finding.status = Status::notChecked;
        finding.detail = QStringLiteral("This computer has no battery.");
        return finding;
    }
    if (info->healthPercentage && *info->healthPercentage < 80) {
        finding.status = Status::review;
        finding.detail = QStringLiteral("Capacity is ") + QString::number(*info->healthPercentage) + QStringLiteral("% of new");
        if (info->cycleCount)
            finding.detail += QStringLiteral(", after ") + QString::number(*info->cycleCount) + QStringLiteral(" cycles");
        finding.detail += QLatin1Char('.');
        return finding;
    }
    QStringList parts;
    if (info->healthPercentage)
        parts.append(QString::number(*info->healthPercentage) + QStringLiteral("% capacity"));
    if (info->cycleCount)
        parts.append(QString::number(*info->cycleCount) + QStringLiteral(" cycles"));
    finding.detail = parts.isEmpty() ? QStringLiteral("Reporting normally.") : parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    return finding;
}

HealthFinding HealthCheck::diskHealth(const QList<DriveAnswer>& drives)
{
    HealthFinding finding{QStringLiteral("disk.health"), QStringLiteral("Disk health"), Status::good, {}, Remedy::none};
    int answered = 0;
    QStringList troubled;
    for (const DriveAnswer& drive : drives) {
        if (!drive.criticalWarning)
            continue;
        ++answered;
        const bool spareLow = drive.availableSpare && drive.availableSpareThreshold
                              && *drive.availableSpare <= *drive.availableSpareThreshold;
        const bool mediaErrors = drive.mediaErrors && *drive.mediaErrors != 0;
        if (*drive.criticalWarning != 0 || spareLow || mediaErrors)
            troubled.append(drive.volumeName);
    }
    if (answered == 0) {
        finding.status = Status::notChecked;
        finding.detail = QStringLiteral("No drive answered SMART. Most enclosures do not pass it through.");
    } else if (!troubled.isEmpty()) {
        finding.status = Status::review;
        finding.detail = troubled.join(QStringLiteral(", ")) + QStringLiteral(" reports a problem. Back it up.");
    } else if (answered == 1) {
        finding.detail = QStringLiteral("The drive reports itself healthy.");
    } else {
        finding.detail = QString::number(answered) + QStringLiteral(" drives report themselves healthy.");
    }
    return finding;
}

HealthFinding HealthCheck::storage(const QList<Disks::Disk>& volumes, const QList<Core::Threshold>& thresholds)
{
    HealthFinding finding{QStringLiteral("storage"), QStringLiteral("Storage"), Status::good, {}, Remedy::none};
    const Disks::Disk* fullest = nullptr;
    double fullestShare = -1;
    for (const Disks::Disk& volume : volumes) {
        if (volume.totalBytes <= 0)
            continue;
        const double used = std::max<double>(double(volume.totalBytes) - double(volume.freeBytes), 0);
        const double share = std::min(used / double(volume.totalBytes), 1.0);
        if (share > fullestShare) {
            fullest = &volume;
            fullestShare = share;
        }
    }
    if (!fullest) {
        finding.status = Status::notChecked;
        finding.detail = QStringLiteral("No volume could be read.");
        return finding;
    }
    const Core::Threshold* limit = Core::Threshold::find(thresholds, QStringLiteral("disk.free"));
    const double freePercent = (1 - fullestShare) * 100;
    if (freePercent > (limit ? limit->value : defaultFreeLimit)) {
        finding.detail = healthSize(fullest->freeBytes) + QStringLiteral(" free on ") + fullest->name + QLatin1Char('.');
        return finding;
    }
    finding.status = Status::review;
    finding.remedy = Remedy::openCleanup;
    finding.detail = fullest->name + QStringLiteral(" is ") + roundedText(fullestShare * 100) + QStringLiteral("% used, ")
                     + healthSize(fullest->freeBytes) + QStringLiteral(" free.");
    return finding;
}

HealthFinding HealthCheck::memoryFinding(std::optional<int> level)
{
    HealthFinding finding{QStringLiteral("memory"), QStringLiteral("Memory pressure"), Status::review, {},
                          Remedy::openProcesses};
    if (!level) {
        finding.status = Status::notChecked;
        finding.remedy = Remedy::none;
        finding.detail = QStringLiteral("Memory could not be read.");
    } else if (*level <= 0) {
        finding.status = Status::good;
        finding.remedy = Remedy::none;
        finding.detail = Core::Threshold::format(Core::Threshold::Unit::level, 0) + QLatin1Char('.');
    } else if (*level == 1) {
        finding.detail = QStringLiteral(
            "The kernel reports caution: Linux is compressing memory to make room, and may start swapping.");
    } else {
        finding.detail = QStringLiteral(
            "The kernel reports critical pressure. Something is using more memory than the computer has.");
    }
    return finding;
}

HealthFinding HealthCheck::network(const Network::NetworkDetails& details)
{
    HealthFinding finding{QStringLiteral("network"), QStringLiteral("Network"), Status::good, {}, Remedy::none};
    if (!details.interface) {
        finding.status = Status::review;
        finding.detail = QStringLiteral("Nothing is routing. This computer is offline.");
    } else if (details.wifi && details.wifi->rssi < weakSignal) {
        finding.status = Status::review;
        finding.detail = QStringLiteral("Wi-Fi signal is weak at ") + QString::number(details.wifi->rssi)
                         + QStringLiteral(" dBm.");
    } else {
        finding.detail = QStringLiteral("Connected on ") + *details.interface
                         + (details.localIP ? QStringLiteral(", ") + *details.localIP : QString()) + QLatin1Char('.');
    }
    return finding;
}

HealthFinding HealthCheck::vpn(const QList<Network::VPNConnection>& connections, const std::optional<QString>& unavailable)
{
    using VPNStatus = Network::VPNConnection::Status;
    HealthFinding finding{QStringLiteral("vpn"), QStringLiteral("VPN"), Status::good, {}, Remedy::none};
    if (connections.isEmpty()) {
        finding.status = Status::notChecked;
        finding.detail = unavailable.value_or(QStringLiteral("No VPN is configured in the desktop's Settings."));
        return finding;
    }
    const QString connecting = namesOf(connections, VPNStatus::connecting);
    const QString disconnecting = namesOf(connections, VPNStatus::disconnecting);
    if (!connecting.isEmpty() || !disconnecting.isEmpty()) {
        QStringList sentences;
        if (!connecting.isEmpty())
            sentences.append(connecting + QStringLiteral(" is still connecting."));
        if (!disconnecting.isEmpty())
            sentences.append(disconnecting + QStringLiteral(" is still disconnecting."));
        finding.status = Status::review;
        finding.detail = sentences.join(u' ');
        return finding;
    }
    const QString connected = namesOf(connections, VPNStatus::connected);
    finding.detail = connected.isEmpty()
                         ? QString::number(connections.size()) + QStringLiteral(" configured, none connected.")
                         : connected + QStringLiteral(" connected.");
    return finding;
}

HealthFinding HealthCheck::sensors(const std::optional<QList<Core::SensorReading>>& temperatures,
                                   const QList<Core::Threshold>& thresholds, bool reportsNoSensors)
{
    HealthFinding finding{QStringLiteral("sensors"), QStringLiteral("Sensors"), Status::notChecked, {}, Remedy::none};
    // No switch in Settings brings sensors the machine lacks.
    if (!temperatures && reportsNoSensors) {
        finding.detail = QStringLiteral("This computer reports no sensors.");
        return finding;
    }
    if (!temperatures || temperatures->isEmpty()) {
        finding.remedy = Remedy::openSettings;
        finding.detail = QStringLiteral("Nothing is reading the hardware sensors. Switch on the System section, and "
                                        "the sensors switch in Settings under Controls, to include this.");
        return finding;
    }
    const Core::SensorReading* hottest = nullptr;
    for (const Core::SensorReading& reading : *temperatures) {
        if (reading.value && (!hottest || *reading.value > *hottest->value))
            hottest = &reading;
    }
    if (!hottest) {
        finding.detail = QStringLiteral("No temperature answered.");
        return finding;
    }
    const Core::Threshold* limit = Core::Threshold::find(thresholds, QStringLiteral("temperature.high"));
    const QString degrees = roundedText(*hottest->value) + QStringLiteral("\u00B0C.");
    if ((limit ? limit->value : defaultTemperatureLimit) > *hottest->value) {
        finding.status = Status::good;
        finding.detail = QStringLiteral("Hottest is ") + hottest->name + QStringLiteral(" at ") + degrees;
    } else {
        finding.status = Status::review;
        finding.detail = hottest->name + QStringLiteral(" is at ") + degrees;
    }
    return finding;
}

bool HealthCheck::isSystemProgram(const QString& path)
{
    if (!path.startsWith(u'/'))
        return false;
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString checked = resolved.isEmpty() ? path : resolved;
    for (const char* folder : {"/bin/", "/sbin/", "/usr/bin/", "/usr/sbin/", "/usr/libexec/"}) {
        if (checked.startsWith(QLatin1StringView(folder)))
            return true;
    }
    return false;
}

HealthFinding HealthCheck::startup(const QList<StartupItem>& items)
{
    HealthFinding finding{QStringLiteral("startup"), QStringLiteral("Startup items"), Status::good, {},
                          Remedy::openLoginItems};
    if (items.isEmpty()) {
        finding.status = Status::notChecked;
        finding.detail = QStringLiteral("Nothing could be read.");
        return finding;
    }
    int enabled = 0;
    int unowned = 0;
    for (const StartupItem& item : items) {
        if (item.status != StartupItem::Status::enabled)
            continue;
        ++enabled;
        if (!item.developer && item.detail && item.detail->startsWith(u'/') && !isSystemProgram(*item.detail))
            ++unowned;
    }
    const QString started = QString::number(enabled) + QStringLiteral(" startup items start on their own");
    if (unowned > 0) {
        finding.status = Status::review;
        finding.detail = started + QStringLiteral(", and ") + QString::number(unowned) + QStringLiteral(" of them ")
                         + (unowned == 1 ? QStringLiteral("is not from a package") : QStringLiteral("are not from a package"))
                         + QLatin1Char('.');
    } else {
        finding.detail = started + QStringLiteral(", all from packages.");
    }
    return finding;
}

QList<HealthFinding> HealthCheck::reclaimable(qint64 safeBytes)
{
    if (safeBytes <= reclaimableWorthMentioning)
        return {};
    return {{QStringLiteral("reclaimable"), QStringLiteral("Reclaimable"), Status::review,
             healthSize(safeBytes) + QStringLiteral(" is safe to clear: things that rebuild themselves, as of the last scan."),
             Remedy::openCleanup}};
}

} // namespace Features::Alerts
