#include "Features/AIUsage/AITool.h"

namespace Features::AIUsage {

QString aiToolName(AITool tool)
{
    return tool == AITool::claudeCode ? QStringLiteral("Claude Code") : QStringLiteral("Codex");
}

} // namespace Features::AIUsage
