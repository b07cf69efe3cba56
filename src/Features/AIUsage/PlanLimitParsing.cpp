#include "Features/AIUsage/PlanLimitParsing.h"

#include "Features/AIUsage/UsageParsing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Features::AIUsage {

namespace {

std::optional<QJsonObject> planLimitObject(QByteArrayView line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A JSON number that is a finite machine number; Booleans and digits as text are not.
std::optional<double> planLimitNumber(const QJsonValue& value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

// Whole minutes, when the number fits a 64-bit integer.
std::optional<int64_t> planLimitMinutes(double value)
{
    constexpr double bound = 9.2e18;
    if (!std::isfinite(value) || std::fabs(value) >= bound)
        return std::nullopt;
    return int64_t(std::trunc(value));
}

void planLimitAddClaude(QList<PlanWindow>& windows, const QString& title, const QJsonValue& member)
{
    if (!member.isObject())
        return;
    const QJsonObject window = member.toObject();
    const auto used = planLimitNumber(window.value(QStringLiteral("utilization")));
    if (!used)
        return;
    if (std::any_of(windows.cbegin(), windows.cend(), [&](const PlanWindow& w) { return w.title == title; }))
        return;
    std::optional<QDateTime> resets;
    const QJsonValue resetsAt = window.value(QStringLiteral("resets_at"));
    if (resetsAt.isString())
        resets = UsageParsing::dateFromText(resetsAt.toString());
    windows.append({title, *used, resets});
}

} // namespace

QString PlanLimitParsing::capitalised(const QString& plan)
{
    if (plan.isEmpty())
        return plan;
    // The first character, a pair of UTF-16 units where it needs two.
    const qsizetype first = plan[0].isHighSurrogate() && plan.size() > 1 ? 2 : 1;
    return plan.left(first).toUpper() + plan.mid(first);
}

bool PlanLimitParsing::isClaudeUsageAnswer(QByteArrayView line)
{
    const auto object = planLimitObject(line);
    if (!object)
        return false;
    const QJsonValue response = object->value(QStringLiteral("response"));
    return response.isObject() && response.toObject().value(QStringLiteral("request_id")).isString()
           && response.toObject().value(QStringLiteral("request_id")).toString() == u"tessary-usage";
}

bool PlanLimitParsing::isCodexRateLimitsAnswer(QByteArrayView line)
{
    const auto object = planLimitObject(line);
    if (!object)
        return false;
    const auto id = planLimitNumber(object->value(QStringLiteral("id")));
    return id && std::trunc(*id) == 2;
}

PlanLimitsAnswer PlanLimitParsing::claude(const QList<QByteArray>& lines, const QDateTime& at)
{
    const auto answer = std::find_if(lines.cbegin(), lines.cend(), [](const QByteArray& line) {
        return isClaudeUsageAnswer(line);
    });
    if (answer == lines.cend())
        return PlanLimitsAnswer::none(QStringLiteral("Claude Code did not answer the usage request."));
    const QJsonObject response = planLimitObject(*answer)->value(QStringLiteral("response")).toObject();
    const QJsonValue subtype = response.value(QStringLiteral("subtype"));
    const QJsonValue payloadValue = response.value(QStringLiteral("response"));
    if (!subtype.isString() || subtype.toString() != u"success" || !payloadValue.isObject())
        return PlanLimitsAnswer::none(
            QStringLiteral("Claude Code refused the usage request. An older version may not support it."));
    const QJsonObject payload = payloadValue.toObject();
    const QJsonValue available = payload.value(QStringLiteral("rate_limits_available"));
    if (available.isBool() && !available.toBool())
        return PlanLimitsAnswer::none(QStringLiteral("Claude Code did not report limits: it is signed in with an API "
                                                     "key or another provider, which has no plan limits."));
    const QJsonValue limitsValue = payload.value(QStringLiteral("rate_limits"));
    if (!limitsValue.isObject())
        return PlanLimitsAnswer::none(QStringLiteral("Claude Code did not report limits."));
    const QJsonObject limits = limitsValue.toObject();

    static const std::array<std::pair<const char*, const char*>, 5> fixedWindows{{
        {"five_hour", "5 hour window"},
        {"seven_day", "7 day window"},
        {"seven_day_opus", "Opus, 7 days"},
        {"seven_day_sonnet", "Sonnet, 7 days"},
        {"seven_day_oauth_apps", "Other apps, 7 days"},
    }};
    QList<PlanWindow> windows;
    for (const auto& [key, title] : fixedWindows)
        planLimitAddClaude(windows, QString::fromLatin1(title), limits.value(QLatin1String(key)));
    const QJsonValue scoped = limits.value(QStringLiteral("model_scoped"));
    if (scoped.isArray()) {
        const QJsonArray entries = scoped.toArray();
        if (std::all_of(entries.begin(), entries.end(), [](const QJsonValue& entry) { return entry.isObject(); })) {
            for (const QJsonValue& entry : entries) {
                const QJsonValue name = entry.toObject().value(QStringLiteral("display_name"));
                if (name.isString() && !name.toString().isEmpty())
                    planLimitAddClaude(windows, name.toString() + QStringLiteral(", 7 days"), entry);
            }
        }
    }
    if (windows.isEmpty())
        return PlanLimitsAnswer::none(QStringLiteral("Claude Code did not report limits."));
    PlanLimits known;
    known.tool = AITool::claudeCode;
    const QJsonValue subscription = payload.value(QStringLiteral("subscription_type"));
    if (subscription.isString())
        known.plan = capitalised(subscription.toString());
    known.windows = windows;
    known.observedAt = at;
    known.source = PlanLimits::Source::cli;
    return PlanLimitsAnswer::of(known);
}

PlanLimitsAnswer PlanLimitParsing::codex(const QList<QByteArray>& lines, const QDateTime& at)
{
    const auto answer = std::find_if(lines.cbegin(), lines.cend(), [](const QByteArray& line) {
        return isCodexRateLimitsAnswer(line);
    });
    if (answer == lines.cend())
        return PlanLimitsAnswer::none(QStringLiteral("Codex did not answer the limits request."));
    const QJsonValue resultValue = planLimitObject(*answer)->value(QStringLiteral("result"));
    if (!resultValue.isObject())
        return PlanLimitsAnswer::none(QStringLiteral("Codex did not report limits. It may not be signed in."));
    const QJsonObject result = resultValue.toObject();

    QList<QJsonObject> buckets;
    const QJsonValue byId = result.value(QStringLiteral("rateLimitsByLimitId"));
    if (byId.isObject() && !byId.toObject().isEmpty()) {
        const QJsonObject all = byId.toObject();
        QStringList names = all.keys();
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            if (all.value(name).isObject())
                buckets.append(all.value(name).toObject());
        }
    } else if (result.value(QStringLiteral("rateLimits")).isObject()) {
        buckets.append(result.value(QStringLiteral("rateLimits")).toObject());
    }

    std::optional<QString> plan;
    QList<PlanWindow> windows;
    for (const QJsonObject& bucket : buckets) {
        std::optional<QString> label;
        if (buckets.size() > 1) {
            if (bucket.value(QStringLiteral("limitName")).isString())
                label = bucket.value(QStringLiteral("limitName")).toString();
            else if (bucket.value(QStringLiteral("limitId")).isString())
                label = bucket.value(QStringLiteral("limitId")).toString();
        }
        const QJsonValue planType = bucket.value(QStringLiteral("planType"));
        if (!plan && planType.isString() && planType.toString() != u"unknown")
            plan = capitalised(planType.toString());
        for (const char* which : {"primary", "secondary"}) {
            const QJsonValue member = bucket.value(QLatin1String(which));
            if (!member.isObject())
                continue;
            const QJsonObject window = member.toObject();
            const auto used = planLimitNumber(window.value(QStringLiteral("usedPercent")));
            if (!used)
                continue;
            QString title = QStringLiteral("Usage window");
            if (const auto length = planLimitNumber(window.value(QStringLiteral("windowDurationMins")))) {
                if (const auto minutes = planLimitMinutes(*length))
                    title = PlanWindow::titleForMinutes(*minutes);
            }
            if (label)
                title = *label + QStringLiteral(", ") + title;
            if (std::any_of(windows.cbegin(), windows.cend(), [&](const PlanWindow& w) { return w.title == title; }))
                continue;
            std::optional<QDateTime> resets;
            if (const auto seconds = planLimitNumber(window.value(QStringLiteral("resetsAt"))))
                resets = UsageParsing::epochSeconds(*seconds);
            windows.append({title, *used, resets});
        }
    }
    if (windows.isEmpty())
        return PlanLimitsAnswer::none(QStringLiteral("Codex did not report limits."));
    return PlanLimitsAnswer::of({AITool::codex, plan, windows, at, PlanLimits::Source::cli});
}

std::optional<PlanLimits> PlanLimitParsing::claudeApp(QByteArrayView data, const QDateTime& now)
{
    const auto record = planLimitObject(data);
    if (!record || !record->value(QStringLiteral("samples")).isArray())
        return std::nullopt;
    const QJsonArray samples = record->value(QStringLiteral("samples")).toArray();
    if (!std::all_of(samples.begin(), samples.end(), [](const QJsonValue& sample) { return sample.isObject(); }))
        return std::nullopt;
    constexpr double farthestMs = 1e14;
    std::optional<double> newestMs;
    QJsonObject newest;
    for (const QJsonValue& entry : samples) {
        const QJsonObject sample = entry.toObject();
        const auto t = planLimitNumber(sample.value(QStringLiteral("t")));
        if (!t || std::fabs(*t) > farthestMs || !sample.value(QStringLiteral("u")).isObject())
            continue;
        if (!newestMs || *t > *newestMs) {
            newestMs = *t;
            newest = sample.value(QStringLiteral("u")).toObject();
        }
    }
    if (!newestMs)
        return std::nullopt;
    const double ageSeconds = double(now.toMSecsSinceEpoch()) / 1000.0 - *newestMs / 1000.0;
    if (ageSeconds < -60)
        return std::nullopt;
    PlanLimits known;
    known.tool = AITool::claudeCode;
    if (ageSeconds < 18000) {
        if (const auto used = planLimitNumber(newest.value(QStringLiteral("fh"))))
            known.windows.append({QStringLiteral("5 hour window"), *used, std::nullopt});
    }
    if (ageSeconds < 604800) {
        if (const auto used = planLimitNumber(newest.value(QStringLiteral("sd"))))
            known.windows.append({QStringLiteral("7 day window"), *used, std::nullopt});
    }
    if (known.windows.isEmpty())
        return std::nullopt;
    known.observedAt = QDateTime::fromMSecsSinceEpoch(int64_t(std::floor(*newestMs)), Qt::UTC);
    known.source = PlanLimits::Source::claudeApp;
    return known;
}

std::optional<PlanLimits> PlanLimitParsing::records(const QList<CodexLimit>& limits)
{
    if (limits.isEmpty())
        return std::nullopt;
    PlanLimits known;
    known.tool = AITool::codex;
    known.source = PlanLimits::Source::records;
    for (const CodexLimit& limit : limits) {
        if (!known.observedAt.isValid() || limit.observedAt > known.observedAt)
            known.observedAt = limit.observedAt;
        known.windows.append({PlanWindow::titleForMinutes(limit.windowMinutes), limit.usedPercent, limit.resetsAt});
        if (!known.plan && limit.plan)
            known.plan = capitalised(*limit.plan);
    }
    return known;
}

} // namespace Features::AIUsage
