#pragma once

#include "Features/AIUsage/AITool.h"
#include "Features/AIUsage/PlanWindow.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::AIUsage {

// What is known of one tool's plan limits, and where it came from.
struct PlanLimits {
    enum class Source { cli, claudeApp, records };

    AITool tool = AITool::claudeCode;
    std::optional<QString> plan;
    QList<PlanWindow> windows;
    QDateTime observedAt;
    Source source = Source::cli;

    bool operator==(const PlanLimits&) const = default;
};

} // namespace Features::AIUsage
