#include "Platform/Hardware/GPU/DrmClientTimes.h"

namespace Platform {

namespace {

std::optional<quint64> drmNumber(QByteArrayView text)
{
    bool ok = false;
    const quint64 value = text.trimmed().toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<DrmClientTimes> DrmClientTimes::parse(QByteArrayView fdinfo)
{
    constexpr QByteArrayView enginePrefix = "drm-engine-";
    constexpr QByteArrayView capacityPrefix = "drm-engine-capacity-";
    DrmClientTimes times;
    QByteArray device;
    QByteArray id;
    for (const QByteArray& line : fdinfo.toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArrayView key = QByteArrayView(line).first(colon).trimmed();
        const QByteArrayView value = QByteArrayView(line).sliced(colon + 1).trimmed();
        if (key == "drm-client-id") {
            id = value.toByteArray();
        } else if (key == "drm-pdev") {
            device = value.toByteArray();
        } else if (key.startsWith(capacityPrefix) && key.size() > capacityPrefix.size()) {
            if (const auto count = drmNumber(value); count && *count > 0)
                times.capacity.insert(key.sliced(capacityPrefix.size()).toByteArray(), *count);
        } else if (key.startsWith(enginePrefix) && key.size() > enginePrefix.size() && value.endsWith(" ns")) {
            if (const auto nanoseconds = drmNumber(value.chopped(3)))
                times.engineNanoseconds.insert(key.sliced(enginePrefix.size()).toByteArray(), *nanoseconds);
        }
    }
    if (id.isEmpty() || times.engineNanoseconds.isEmpty())
        return std::nullopt;
    times.client = device + '/' + id;
    return times;
}

} // namespace Platform
