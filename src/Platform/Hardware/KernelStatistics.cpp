#include "Platform/Hardware/KernelStatistics.h"

#include "Base/Log/Log.h"
#include "Base/Text/TextScan.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Platform::Linux {

namespace {

// More than the kernel can number; a longer list is not a CPU list.
constexpr int mostCPUs = 8192;

using Base::TextScan;

// Decimal digits only, no sign; some hundred fields are read every second.
std::optional<quint64> unsignedField(QByteArrayView field)
{
    field = field.trimmed();
    quint64 value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value, 10);
    if (field.isEmpty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<double> finiteField(QByteArrayView field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "cpu  user nice system idle iowait irq softirq steal ..."; at least the
// first four counters.
std::optional<CPUTicks> ticksOf(const TextScan::Words& fields)
{
    if (fields.size() < 5)
        return std::nullopt;
    quint64 counters[8] = {};
    for (qsizetype i = 1; i < std::min<qsizetype>(fields.size(), 9); ++i) {
        const std::optional<quint64> value = unsignedField(fields[i]);
        if (!value)
            return std::nullopt;
        counters[i - 1] = *value;
    }
    // Sums of counters wrap like the counters themselves.
    return CPUTicks{counters[0], counters[2] + counters[5] + counters[6] + counters[7], counters[3] + counters[4],
                    counters[1]};
}

// The meminfo lines read at every sample, in the order kilobyteFields gives them.
enum MeminfoField {
    anonPages, unevictable, sUnreclaim, kernelStack, pageTables, zswap, memTotal, memAvailable, swapTotal, swapFree
};
constexpr std::array<QByteArrayView, 10> meminfoFields{"AnonPages",  "Unevictable", "SUnreclaim",   "KernelStack",
                                                       "PageTables", "Zswap",       "MemTotal",     "MemAvailable",
                                                       "SwapTotal",  "SwapFree"};

// "Key:   1234 kB" lines, in bytes, in the order of `wanted`; a value that
// would not fit is left out. Read every second, so nothing is allocated.
template <size_t count>
std::array<std::optional<quint64>, count> kilobyteFields(QByteArrayView text,
                                                         const std::array<QByteArrayView, count>& wanted)
{
    std::array<std::optional<quint64>, count> fields;
    TextScan::eachLine(text, [&fields, &wanted](QByteArrayView line) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return true;
        const auto found = std::find(wanted.begin(), wanted.end(), line.first(colon));
        if (found == wanted.end())
            return true;
        const TextScan::Words words = TextScan::words(line.sliced(colon + 1));
        const std::optional<quint64> value = unsignedField(TextScan::wordAt(words, 0));
        const quint64 scale = TextScan::wordAt(words, 1) == "kB" ? 1024 : 1;
        if (value && *value <= std::numeric_limits<quint64>::max() / scale)
            fields[size_t(found - wanted.begin())] = *value * scale;
        return true;
    });
    return fields;
}

// "name value" lines of /proc/vmstat, found by searching for the name: the
// file has some two hundred lines and two are wanted at every sample.
std::optional<quint64> vmstatCount(QByteArrayView vmstat, QByteArrayView name)
{
    for (qsizetype at = vmstat.indexOf(name); at >= 0; at = vmstat.indexOf(name, at + 1)) {
        const qsizetype after = at + name.size();
        if ((at > 0 && vmstat[at - 1] != '\n') || after >= vmstat.size() || vmstat[after] != ' ')
            continue;
        const qsizetype end = vmstat.indexOf('\n', after);
        const TextScan::Words words = TextScan::words(vmstat.sliced(after, (end < 0 ? vmstat.size() : end) - after));
        if (words.size() == 1)
            return unsignedField(words[0]);
    }
    return std::nullopt;
}

quint64 pagesToBytes(quint64 pages, quint64 pageSize)
{
    quint64 bytes = 0;
    return __builtin_mul_overflow(pages, pageSize, &bytes) ? std::numeric_limits<quint64>::max() : bytes;
}

quint64 saturatingSum(std::initializer_list<quint64> values)
{
    quint64 sum = 0;
    for (quint64 value : values) {
        if (__builtin_add_overflow(sum, value, &sum))
            return std::numeric_limits<quint64>::max();
    }
    return sum;
}

// The "avg10=" figure of a PSI line ("some avg10=1.23 avg60=...").
std::optional<double> tenSecondStall(QByteArrayView psi, QByteArrayView kind)
{
    std::optional<double> stall;
    TextScan::eachLine(psi, [&](QByteArrayView line) {
        const TextScan::Words words = TextScan::words(line);
        if (TextScan::wordAt(words, 0) != kind)
            return true;
        for (QByteArrayView word : words) {
            if (word.startsWith("avg10=")) {
                stall = finiteField(word.sliced(6));
                return false;
            }
        }
        return true;
    });
    return stall;
}

} // namespace

std::optional<KernelStatistics::ProcessorTicks> KernelStatistics::processorTicks(QByteArrayView procStat)
{
    ProcessorTicks ticks;
    bool broken = false;
    TextScan::eachLine(procStat, [&](QByteArrayView line) {
        // The cpu lines come first; the long interrupt lines after them are not read.
        if (!line.startsWith("cpu"))
            return !ticks.machine && ticks.cores.isEmpty();
        const TextScan::Words fields = TextScan::words(line);
        const std::optional<CPUTicks> counters = ticksOf(fields);
        if (fields.first() == "cpu") {
            ticks.machine = counters;
        } else if (unsignedField(fields.first().sliced(3))) {
            // A core missing from the list would shift the others.
            broken = !counters || ticks.cores.size() >= mostCPUs;
            if (broken)
                return false;
            ticks.cores.append(*counters);
        }
        return true;
    });
    if (broken || (!ticks.machine && ticks.cores.isEmpty()))
        return std::nullopt;
    return ticks;
}

MemoryUsage::Pressure KernelStatistics::pressure(QByteArrayView psi)
{
    // Time in the last ten seconds that every task, or some, waited for memory.
    if (tenSecondStall(psi, "full").value_or(0) >= 10)
        return MemoryUsage::Pressure::critical;
    if (tenSecondStall(psi, "some").value_or(0) >= 10)
        return MemoryUsage::Pressure::caution;
    return MemoryUsage::Pressure::normal;
}

std::optional<MemoryUsage> KernelStatistics::memory(QByteArrayView meminfo, const TextReader& vmstat,
                                                    std::optional<QByteArrayView> psi, quint64 pageSize)
{
    const auto fields = kilobyteFields(meminfo, meminfoFields);
    if (!fields[anonPages])
        return std::nullopt;
    const auto value = [&fields](MeminfoField field) { return fields[field].value_or(0); };
    MemoryUsage usage;
    usage.app = value(anonPages);
    usage.wired = saturatingSum({value(unevictable), value(sUnreclaim), value(kernelStack), value(pageTables)});
    usage.compressed = value(zswap);
    usage.total = value(memTotal);
    // Counted as `free` counts it, so the two agree at the same moment.
    usage.used = fields[memTotal] && fields[memAvailable]
                     ? usage.total - std::min(value(memAvailable), usage.total)
                     : saturatingSum({usage.app, usage.wired, usage.compressed});
    usage.pressure = psi ? pressure(*psi) : MemoryUsage::Pressure::normal;
    if (fields[swapTotal] && fields[swapFree]) {
        const quint64 swapTotalBytes = value(swapTotal);
        const quint64 swapFreeBytes = std::min(value(swapFree), swapTotalBytes);
        SwapUsage swap{swapTotalBytes - swapFreeBytes, swapTotalBytes, 0, 0};
        if (const std::optional<QByteArrayView> counts = swap.used != 0 && vmstat ? vmstat() : std::nullopt) {
            swap.pagedIn = pagesToBytes(vmstatCount(*counts, "pswpin").value_or(0), pageSize);
            swap.pagedOut = pagesToBytes(vmstatCount(*counts, "pswpout").value_or(0), pageSize);
        }
        usage.swap = swap;
    }
    return usage;
}

std::optional<LoadAverage> KernelStatistics::loadAverage(QByteArrayView loadavg, int coreCount)
{
    const TextScan::Words fields = TextScan::words(loadavg);
    if (fields.size() < 3)
        return std::nullopt;
    LoadAverage load{0, 0, 0, coreCount};
    double* targets[] = {&load.oneMinute, &load.fiveMinutes, &load.fifteenMinutes};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = finiteField(fields[i]);
        if (!value || *value < 0)
            return std::nullopt;
        *targets[i] = *value;
    }
    return load;
}

std::optional<qint32> KernelStatistics::lastProcessId(QByteArrayView loadavg)
{
    // "0.64 5.94 7.50 3/250 25649\n"
    const TextScan::Words fields = TextScan::words(loadavg);
    const std::optional<quint64> pid = fields.size() == 5 ? unsignedField(fields.back()) : std::nullopt;
    if (!pid || *pid > quint64(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(*pid);
}

std::optional<double> KernelStatistics::uptime(QByteArrayView procUptime)
{
    const std::optional<double> seconds = finiteField(TextScan::wordAt(TextScan::words(procUptime), 0));
    if (!seconds || *seconds < 0)
        return std::nullopt;
    return seconds;
}

std::optional<QList<int>> KernelStatistics::cpuList(const QByteArray& text)
{
    QSet<int> cpus;
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QList<int>{};
    for (const QByteArray& range : trimmed.split(',')) {
        const QList<QByteArray> ends = range.split('-');
        const std::optional<quint64> first = ends.size() <= 2 ? unsignedField(ends.value(0)) : std::nullopt;
        const std::optional<quint64> last = ends.size() == 2 ? unsignedField(ends[1]) : first;
        if (!first || !last || *first > *last || *last >= quint64(mostCPUs))
            return std::nullopt;
        for (quint64 cpu = *first; cpu <= *last; ++cpu)
            cpus.insert(int(cpu));
    }
    QList<int> sorted(cpus.begin(), cpus.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

CPUTopology KernelStatistics::topology(const TopologySources& sources)
{
    const std::optional<QList<int>> online = cpuList(sources.online);
    if (!online || online->isEmpty())
        return {};
    const QList<CoreKind> unclassified(online->size(), CoreKind::unspecified);

    if (sources.coreCPUs || sources.atomCPUs) {
        const QList<int> cores = sources.coreCPUs ? cpuList(*sources.coreCPUs).value_or(QList<int>{}) : QList<int>{};
        const QList<int> atoms = sources.atomCPUs ? cpuList(*sources.atomCPUs).value_or(QList<int>{}) : QList<int>{};
        QList<CoreKind> kinds;
        for (int cpu : *online) {
            if (cores.contains(cpu))
                kinds.append(CoreKind::performance);
            else if (atoms.contains(cpu))
                kinds.append(CoreKind::efficiency);
        }
        if (kinds.size() != online->size()) {
            Base::Log::system().notice("CPU core types cover {} of {} cores; not classifying",
                                       Base::pub(qint64(kinds.size())), Base::pub(qint64(online->size())));
            return {unclassified};
        }
        return {kinds};
    }

    qint64 largest = 0;
    QSet<qint64> distinct;
    for (int cpu : *online) {
        const qint64 capacity = sources.capacities.value(cpu, -1);
        if (capacity <= 0)
            return {unclassified};
        distinct.insert(capacity);
        largest = std::max(largest, capacity);
    }
    if (distinct.size() < 2)
        return {unclassified};
    QList<CoreKind> kinds;
    for (int cpu : *online)
        kinds.append(sources.capacities.value(cpu) == largest ? CoreKind::performance : CoreKind::efficiency);
    return {kinds};
}

} // namespace Platform::Linux
