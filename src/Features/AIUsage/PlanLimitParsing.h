#pragma once

#include "Features/AIUsage/CodexLimit.h"
#include "Features/AIUsage/PlanLimits.h"
#include "Features/AIUsage/PlanLimitsAnswer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>

#include <optional>

namespace Features::AIUsage {

// What the tools' replies and the Claude app's record say of plan limits.
// Pure; any thread.
class PlanLimitParsing {
public:
    // The reply to the "tessary-usage" request, whatever it says.
    static bool isClaudeUsageAnswer(QByteArrayView line);
    // The JSON-RPC reply with id 2, a result or an error.
    static bool isCodexRateLimitsAnswer(QByteArrayView line);

    static PlanLimitsAnswer claude(const QList<QByteArray>& lines, const QDateTime& at);
    static PlanLimitsAnswer codex(const QList<QByteArray>& lines, const QDateTime& at);
    static std::optional<PlanLimits> claudeApp(QByteArrayView data, const QDateTime& now);
    static std::optional<PlanLimits> records(const QList<CodexLimit>& limits);

    // First character upper-cased: "team_plus" reads "Team_plus".
    static QString capitalised(const QString& plan);
};

} // namespace Features::AIUsage
