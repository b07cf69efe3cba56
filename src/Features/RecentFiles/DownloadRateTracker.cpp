#include "Features/RecentFiles/DownloadRateTracker.h"

namespace Features::RecentFiles {

namespace {

constexpr double shortestRateAge = 0.5;

} // namespace

std::optional<double> DownloadRateTracker::record(const QString& id, qint64 bytes, double now)
{
    QList<Sample> kept = samples.value(id);
    if (!kept.isEmpty() && (bytes < kept.last().bytes || now < kept.last().time))
        kept.clear();
    kept.append({now, bytes});
    kept.removeIf([&](const Sample& sample) { return now - sample.time > window; });
    samples.insert(id, kept);
    const double age = now - kept.first().time;
    if (kept.size() < 2 || age < shortestRateAge)
        return std::nullopt;
    return double(bytes - kept.first().bytes) / age;
}

void DownloadRateTracker::forget(const QSet<QString>& keep)
{
    samples.removeIf([&](const auto& entry) { return !keep.contains(entry.key()); });
}

} // namespace Features::RecentFiles
