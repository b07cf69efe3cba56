#pragma once

#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"

#include <QString>

#include <array>

namespace Features::AIUsage {

// The two tools whose records and plan limits are read.
using AITool = Shell::HomeLines::AITool;

inline constexpr std::array<AITool, 2> allAITools{AITool::claudeCode, AITool::codex};

// "Claude Code" or "Codex", as every view writes them.
QString aiToolName(AITool tool);

} // namespace Features::AIUsage
