#pragma once

#include "Features/AIUsage/AITool.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Features::AIUsage {

// A session working now: a record file changed in the last two minutes.
struct ActiveSession {
    AITool tool = AITool::claudeCode;
    QString project;
    QString model;
    int64_t tokens = 0;
    QDateTime lastActivity;
    QString id; // the record file's path

    bool operator==(const ActiveSession&) const = default;
};

} // namespace Features::AIUsage
