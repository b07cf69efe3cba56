#include "Features/Palette/Engine/ActionHistory.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Features::Palette {

void ActionHistory::record(const QString& id, double now)
{
    lastRun.insert(id, now);
    if (lastRun.size() <= limit)
        return;
    std::vector<std::pair<QString, double>> entries;
    entries.reserve(size_t(lastRun.size()));
    for (auto entry = lastRun.cbegin(); entry != lastRun.cend(); ++entry)
        entries.emplace_back(entry.key(), entry.value());
    std::nth_element(entries.begin(), entries.begin() + (limit - 1), entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    entries.resize(limit);
    lastRun.clear();
    for (auto& [key, time] : entries)
        lastRun.insert(std::move(key), time);
}

} // namespace Features::Palette
