#pragma once

#include "Features/AIUsage/AITool.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Features::AIUsage {

// One reply of a tool, as counted: its four token counts kept apart.
struct UsageEvent {
    AITool tool = AITool::claudeCode;
    QDateTime timestamp;
    QString model;
    QString project; // last component of the working folder, or "Unknown"
    QString session;
    int64_t input = 0;
    int64_t output = 0;
    int64_t cacheRead = 0;
    int64_t cacheWrite = 0;

    int64_t tokens() const { return input + output + cacheRead + cacheWrite; }

    bool operator==(const UsageEvent&) const = default;
};

} // namespace Features::AIUsage
