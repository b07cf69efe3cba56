#include "Platform/Hardware/CPU/SysfsPerformanceReports.h"

#include "Platform/Hardware/CPU/PerformanceChannelFilter.h"
#include "Platform/Hardware/SysfsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace Platform::Linux {

namespace {

const QString cpuStatsGroup = QStringLiteral("CPU Stats");
const QString performanceStatesSubgroup = QStringLiteral("CPU Complex Performance States");
const QString energyGroup = QStringLiteral("Energy Model");

// Which RAPL zone feeds which energy channel. "package" is a package's own
// top zone, which covers more than its cores; it stands in for them only
// when the package has no readable "core" zone.
struct EnergyZone {
    const char* zone;
    const char* channel;
    const char* unlessPackageHas;
};
constexpr EnergyZone energyZones[] = {
    {"core", "CPU Energy", nullptr},
    {"uncore", "GPU Energy", nullptr},
    {"package", "CPU Energy", "core"},
};

struct Zone {
    int package = 0;
    QString kind;
    QString energyFile;
    qint64 range = 0;
};

// Folder entries whose whole name matches, in the order of their first
// number, then of their second.
QList<QRegularExpressionMatch> numberedEntries(const QString& folder, const QRegularExpression& pattern)
{
    QList<QRegularExpressionMatch> found;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QRegularExpressionMatch match = pattern.match(name); match.hasMatch())
            found.append(match);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::pair(a.captured(1).toInt(), a.captured(2).toInt()) < std::pair(b.captured(1).toInt(), b.captured(2).toInt());
    });
    return found;
}

std::optional<Zone> zoneAt(const QString& folder, const QRegularExpressionMatch& match)
{
    const std::optional<QString> name = SysfsFile::text(folder + QStringLiteral("/name"));
    const QString energyFile = folder + QStringLiteral("/energy_uj");
    const std::optional<qint64> energy = SysfsFile::integer(energyFile);
    if (!name || !energy || *energy < 0)
        return std::nullopt;
    const bool isPackage = !match.hasCaptured(2) && name->startsWith(QStringLiteral("package-"));
    const qint64 range = SysfsFile::integer(folder + QStringLiteral("/max_energy_range_uj")).value_or(0);
    return Zone{match.captured(1).toInt(), isPackage ? QStringLiteral("package") : *name, energyFile, std::max<qint64>(range, 0)};
}

bool packageHas(const QList<Zone>& zones, int package, const char* kind)
{
    return std::any_of(zones.begin(), zones.end(),
                       [&](const Zone& zone) { return zone.package == package && zone.kind == QLatin1String(kind); });
}

const EnergyZone* energyZoneFor(const Zone& zone, const QList<Zone>& zones)
{
    for (const EnergyZone& row : energyZones) {
        if (zone.kind == QLatin1String(row.zone) && !(row.unlessPackageHas && packageHas(zones, zone.package, row.unlessPackageHas)))
            return &row;
    }
    return nullptr;
}

} // namespace

SysfsPerformanceReports::SysfsPerformanceReports(QString sysfsRoot)
    : m_root(std::move(sysfsRoot))
{
    findPerformanceStates();
    findEnergyCounters();
}

void SysfsPerformanceReports::findPerformanceStates()
{
    struct Policy {
        int number;
        QString statesFile;
        std::optional<qint64> topFrequency;
    };
    const QString cpus = m_root + QStringLiteral("/devices/system/cpu");
    static const QRegularExpression cpuName(QStringLiteral("^cpu(\\d+)$"));
    static const QRegularExpression policyName(QStringLiteral("^policy(\\d+)$"));
    QList<Policy> policies;
    QSet<QString> seen;
    for (const QRegularExpressionMatch& cpu : numberedEntries(cpus, cpuName)) {
        // CPUs of one policy share its folder through links.
        const QString folder = QFileInfo(cpus + u'/' + cpu.captured(0) + QStringLiteral("/cpufreq")).canonicalFilePath();
        if (folder.isEmpty() || seen.contains(folder))
            continue;
        seen.insert(folder);
        const QString statesFile = folder + QStringLiteral("/stats/time_in_state");
        const std::optional<QByteArray> states = SysfsFile::read(statesFile);
        if (!states || !statesFrom(*states))
            continue;
        const QRegularExpressionMatch policy = policyName.match(QFileInfo(folder).fileName());
        const int number = (policy.hasMatch() ? policy : cpu).captured(1).toInt();
        policies.append({number, statesFile, SysfsFile::integer(folder + QStringLiteral("/cpuinfo_max_freq"))});
    }

    QList<qint64> topFrequencies;
    for (const Policy& policy : policies) {
        if (policy.topFrequency && !topFrequencies.contains(*policy.topFrequency))
            topFrequencies.append(*policy.topFrequency);
    }
    const bool mixed = topFrequencies.size() > 1;
    const qint64 lowest = mixed ? *std::min_element(topFrequencies.begin(), topFrequencies.end()) : 0;
    for (const Policy& policy : policies) {
        const bool efficiency = mixed && policy.topFrequency == lowest;
        const QString name = (efficiency ? QStringLiteral("ECPU") : QStringLiteral("PCPU")) + QString::number(policy.number);
        m_sources.append({{cpuStatsGroup, performanceStatesSubgroup, name, QStringLiteral("ms")}, policy.statesFile, {}, {}});
    }
}

void SysfsPerformanceReports::findEnergyCounters()
{
    const QString powercap = m_root + QStringLiteral("/class/powercap");
    static const QRegularExpression zoneName(QStringLiteral("^intel-rapl:(\\d+)(?::(\\d+))?$"));
    QList<Zone> zones;
    for (const QRegularExpressionMatch& match : numberedEntries(powercap, zoneName)) {
        if (std::optional<Zone> zone = zoneAt(powercap + u'/' + match.captured(0), match))
            zones.append(*zone);
    }

    for (const Zone& zone : zones) {
        const EnergyZone* row = energyZoneFor(zone, zones);
        if (!row)
            continue;
        const QString name = QString::fromLatin1(row->channel);
        auto source = std::find_if(m_sources.begin(), m_sources.end(),
                                   [&](const Source& existing) { return existing.channel.name == name; });
        if (source == m_sources.end())
            source = m_sources.insert(m_sources.end(), Source{{energyGroup, std::nullopt, name, QStringLiteral("uJ")}, {}, {}, {}});
        source->counterFiles.append(zone.energyFile);
        source->counterRanges.append(zone.range);
    }
}

bool SysfsPerformanceReports::isAvailable()
{
    return !m_sources.isEmpty();
}

QList<PerformanceReports::Channel> SysfsPerformanceReports::channels(const QString& group,
                                                                     const std::optional<QString>& subgroup)
{
    return PerformanceChannelFilter::channelsIn(m_sources, group, subgroup);
}

std::optional<QList<PerformanceReports::Reading>> SysfsPerformanceReports::sample(const QList<Channel>& channels)
{
    QList<Reading> readings;
    for (const Source* source : PerformanceChannelFilter::requested(m_sources, channels)) {
        if (std::optional<Reading> reading = read(*source))
            readings.append(*reading);
    }
    if (readings.isEmpty())
        return std::nullopt;
    return readings;
}

std::optional<PerformanceReports::Reading> SysfsPerformanceReports::read(const Source& source) const
{
    Reading reading{source.channel, {}, {}};
    if (!source.statesFile.isEmpty()) {
        const std::optional<QByteArray> text = SysfsFile::read(source.statesFile);
        std::optional<QList<State>> states = text ? statesFrom(*text) : std::nullopt;
        if (!states)
            return std::nullopt;
        reading.states = std::move(*states);
        return reading;
    }
    for (qsizetype i = 0; i < source.counterFiles.size(); ++i) {
        const std::optional<qint64> count = SysfsFile::integer(source.counterFiles[i]);
        if (!count || *count < 0)
            return std::nullopt;
        reading.counters.append({*count, source.counterRanges[i]});
    }
    return reading;
}

// Lines of "<kHz> <time in 10 ms units>"; nothing unless every line is two
// whole numbers in range.
std::optional<QList<PerformanceReports::State>> SysfsPerformanceReports::statesFrom(const QByteArray& timeInState)
{
    QList<std::pair<qint64, qint64>> frequencies;
    for (const QByteArray& line : timeInState.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 1 && fields.first().isEmpty())
            continue;
        const std::optional<qint64> kilohertz = fields.size() == 2 ? SysfsFile::integer(fields[0]) : std::nullopt;
        const std::optional<qint64> ticks = fields.size() == 2 ? SysfsFile::integer(fields[1]) : std::nullopt;
        if (!kilohertz || !ticks || *kilohertz < 0 || *ticks < 0 || *ticks > std::numeric_limits<qint64>::max() / 10)
            return std::nullopt;
        frequencies.append({*kilohertz, *ticks * 10});
    }
    if (frequencies.isEmpty())
        return std::nullopt;
    std::stable_sort(frequencies.begin(), frequencies.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<State> states{{QStringLiteral("IDLE"), 0}};
    for (const auto& [kilohertz, milliseconds] : frequencies)
        states.append({QString::number(kilohertz), milliseconds});
    return states;
}

} // namespace Platform::Linux
