#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace Features::AIUsage {

// One Codex rate-limit window as a Codex record reported it.
struct CodexLimit {
    double usedPercent = 0;
    int64_t windowMinutes = 0;
    std::optional<QDateTime> resetsAt;
    std::optional<QString> plan;
    QDateTime observedAt;

    bool operator==(const CodexLimit&) const = default;
};

} // namespace Features::AIUsage
