#include "Features/AIUsage/UsageParsing.h"

#include "Features/AIUsage/RecordLineReader.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>
#include <QUuid>

#include <array>
#include <cmath>
#include <limits>

namespace Features::AIUsage {

namespace {

using Field = RecordLineReader::Field;
using Type = RecordLineReader::Type;
using Value = RecordLineReader::Value;

enum ClaudeSlot {
    claudeType, claudeTimestamp, claudeRequestId, claudeSessionId, claudeCwd, claudeMessage, claudeMessageId,
    claudeModel, claudeUsage, claudeInput, claudeOutput, claudeCacheCreation, claudeCacheRead, claudeSlotCount
};

constexpr std::array<Field, 4> claudeUsageFields{{
    {"input_tokens", Type::integer, claudeInput},
    {"output_tokens", Type::integer, claudeOutput},
    {"cache_creation_input_tokens", Type::integer, claudeCacheCreation},
    {"cache_read_input_tokens", Type::integer, claudeCacheRead},
}};
constexpr std::array<Field, 3> claudeMessageFields{{
    {"id", Type::string, claudeMessageId},
    {"model", Type::string, claudeModel},
    {"usage", Type::object, claudeUsage, claudeUsageFields},
}};
constexpr std::array<Field, 6> claudeLineFields{{
    {"type", Type::string, claudeType},
    {"timestamp", Type::string, claudeTimestamp},
    {"requestId", Type::string, claudeRequestId},
    {"sessionId", Type::string, claudeSessionId},
    {"cwd", Type::string, claudeCwd},
    {"message", Type::object, claudeMessage, claudeMessageFields},
}};

enum CodexSlot {
    codexType, codexTimestamp, codexPayload, codexPayloadType, codexModel, codexCwd, codexId, codexInfo,
    codexLast, lastInput, lastCached, lastCacheWrite, lastOutput, lastTotal,
    codexTotal, totalInput, totalCached, totalCacheWrite, totalOutput, totalTotal,
    codexRateLimits, codexPrimary, primaryUsed, primaryMinutes, primaryResets,
    codexSecondary, secondaryUsed, secondaryMinutes, secondaryResets, codexPlanType, codexSlotCount
};

constexpr std::array<Field, 5> codexLastFields{{
    {"input_tokens", Type::integer, lastInput},
    {"cached_input_tokens", Type::integer, lastCached},
    {"cache_write_input_tokens", Type::integer, lastCacheWrite},
    {"output_tokens", Type::integer, lastOutput},
    {"total_tokens", Type::integer, lastTotal},
}};
constexpr std::array<Field, 5> codexTotalFields{{
    {"input_tokens", Type::integer, totalInput},
    {"cached_input_tokens", Type::integer, totalCached},
    {"cache_write_input_tokens", Type::integer, totalCacheWrite},
    {"output_tokens", Type::integer, totalOutput},
    {"total_tokens", Type::integer, totalTotal},
}};
constexpr std::array<Field, 2> codexInfoFields{{
    {"last_token_usage", Type::object, codexLast, codexLastFields},
    {"total_token_usage", Type::object, codexTotal, codexTotalFields},
}};
constexpr std::array<Field, 3> codexPrimaryFields{{
    {"used_percent", Type::number, primaryUsed},
    {"window_minutes", Type::integer, primaryMinutes},
    {"resets_at", Type::number, primaryResets},
}};
constexpr std::array<Field, 3> codexSecondaryFields{{
    {"used_percent", Type::number, secondaryUsed},
    {"window_minutes", Type::integer, secondaryMinutes},
    {"resets_at", Type::number, secondaryResets},
}};
constexpr std::array<Field, 3> codexLimitsFields{{
    {"primary", Type::object, codexPrimary, codexPrimaryFields},
    {"secondary", Type::object, codexSecondary, codexSecondaryFields},
    {"plan_type", Type::string, codexPlanType},
}};
constexpr std::array<Field, 6> codexPayloadFields{{
    {"type", Type::string, codexPayloadType},
    {"model", Type::string, codexModel},
    {"cwd", Type::string, codexCwd},
    {"id", Type::string, codexId},
    {"info", Type::object, codexInfo, codexInfoFields},
    {"rate_limits", Type::object, codexRateLimits, codexLimitsFields},
}};
constexpr std::array<Field, 3> codexLineFields{{
    {"type", Type::string, codexType},
    {"timestamp", Type::string, codexTimestamp},
    {"payload", Type::object, codexPayload, codexPayloadFields},
}};

int64_t usageCount(const Value& value)
{
    return value.present ? value.whole : 0;
}

QString usageProject(const std::optional<QString>& cwd)
{
    if (!cwd || cwd->isEmpty())
        return QStringLiteral("Unknown");
    return UsageParsing::lastComponent(*cwd);
}

// Exactly `count` ASCII digits at `at`.
std::optional<int> usageDigits(QStringView text, qsizetype at, qsizetype count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool usageCharAt(QStringView text, qsizetype at, char16_t wanted)
{
    return at < text.size() && text[at].unicode() == wanted;
}

} // namespace

QString UsageParsing::lastComponent(const QString& folder)
{
    qsizetype end = folder.size();
    while (end > 0 && folder[end - 1] == u'/')
        --end;
    if (end == 0)
        return folder.isEmpty() ? QString() : QStringLiteral("/");
    const qsizetype slash = folder.lastIndexOf(u'/', end - 1);
    return folder.mid(slash + 1, end - slash - 1);
}

std::optional<QDateTime> UsageParsing::date(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return dateFromText(*text);
}

std::optional<QDateTime> UsageParsing::dateFromText(QStringView text)
{
    const auto year = usageDigits(text, 0, 4);
    const auto month = usageDigits(text, 5, 2);
    const auto day = usageDigits(text, 8, 2);
    const auto hour = usageDigits(text, 11, 2);
    const auto minute = usageDigits(text, 14, 2);
    const auto second = usageDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || !usageCharAt(text, 4, u'-')
        || !usageCharAt(text, 7, u'-') || !usageCharAt(text, 10, u'T') || !usageCharAt(text, 13, u':')
        || !usageCharAt(text, 16, u':'))
        return std::nullopt;
    qsizetype at = 19;
    int milliseconds = 0;
    if (usageCharAt(text, at, u'.')) {
        ++at;
        const qsizetype first = at;
        int scale = 100;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            milliseconds += (text[at].unicode() - u'0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == first)
            return std::nullopt;
    }
    int offsetSeconds = 0;
    if (usageCharAt(text, at, u'Z')) {
        ++at;
    } else if (usageCharAt(text, at, u'+') || usageCharAt(text, at, u'-')) {
        const int sign = text[at] == u'-' ? -1 : 1;
        const auto offsetHours = usageDigits(text, at + 1, 2);
        const auto offsetMinutes = usageDigits(text, at + 4, 2);
        if (!offsetHours || !offsetMinutes || !usageCharAt(text, at + 3, u':') || *offsetHours > 23
            || *offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != text.size())
        return std::nullopt;
    const QDate calendarDay(*year, *month, *day);
    const QTime time(*hour, *minute, *second, milliseconds);
    if (!calendarDay.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime local(calendarDay, time, QTimeZone(offsetSeconds));
    if (!local.isValid())
        return std::nullopt;
    return local.toUTC();
}

std::optional<QDateTime> UsageParsing::epochSeconds(double seconds)
{
    constexpr double farthest = 1e11;
    if (!std::isfinite(seconds) || std::fabs(seconds) > farthest)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(int64_t(std::floor(seconds * 1000.0)), Qt::UTC);
}

std::optional<UsageParsing::ClaudeReply> UsageParsing::claude(QByteArrayView line)
{
    std::array<Value, claudeSlotCount> values;
    if (!RecordLineReader::read(line, claudeLineFields, values))
        return std::nullopt;
    if (!RecordLineReader::equals(values[claudeType], "assistant") || !values[claudeMessage].present
        || !values[claudeUsage].present || !values[claudeModel].present
        || RecordLineReader::equals(values[claudeModel], "<synthetic>"))
        return std::nullopt;
    const auto timestamp = date(RecordLineReader::text(values[claudeTimestamp]));
    if (!timestamp)
        return std::nullopt;
    ClaudeReply reply;
    const auto messageId = RecordLineReader::text(values[claudeMessageId]);
    reply.key = (messageId ? *messageId : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
                + u'|' + RecordLineReader::text(values[claudeRequestId]).value_or(QString());
    UsageEvent& event = reply.event;
    event.tool = AITool::claudeCode;
    event.timestamp = *timestamp;
    event.model = *RecordLineReader::text(values[claudeModel]);
    event.project = usageProject(RecordLineReader::text(values[claudeCwd]));
    event.session = RecordLineReader::text(values[claudeSessionId]).value_or(QString());
    event.input = usageCount(values[claudeInput]);
    event.output = usageCount(values[claudeOutput]);
    event.cacheWrite = usageCount(values[claudeCacheCreation]);
    event.cacheRead = usageCount(values[claudeCacheRead]);
    return reply;
}

QList<UsageParsing::CodexItem> UsageParsing::codex(QByteArrayView line, CodexState& state)
{
    std::array<Value, codexSlotCount> values;
    if (!RecordLineReader::read(line, codexLineFields, values) || !values[codexPayload].present)
        return {};
    const bool sessionMeta = RecordLineReader::equals(values[codexType], "session_meta");
    const bool turnContext = RecordLineReader::equals(values[codexType], "turn_context");
    if (sessionMeta || turnContext) {
        if (sessionMeta && values[codexId].present)
            state.session = *RecordLineReader::text(values[codexId]);
        if (turnContext && values[codexModel].present)
            state.model = *RecordLineReader::text(values[codexModel]);
        if (const auto cwd = RecordLineReader::text(values[codexCwd]))
            state.project = usageProject(cwd);
        return {};
    }
    if (!RecordLineReader::equals(values[codexPayloadType], "token_count"))
        return {};
    const auto timestamp = date(RecordLineReader::text(values[codexTimestamp]));
    if (!timestamp)
        return {};
    QList<CodexItem> items;
    if (values[codexInfo].present && values[codexLast].present) {
        bool counted = true;
        if (!values[codexTotal].present || !values[totalTotal].present) {
            state.lastTotal.reset();
        } else if (state.lastTotal && *state.lastTotal == values[totalTotal].whole) {
            counted = false;
        } else {
            state.lastTotal = values[totalTotal].whole;
        }
        if (counted) {
            UsageEvent event;
            event.tool = AITool::codex;
            event.timestamp = *timestamp;
            event.model = state.model;
            event.project = state.project;
            event.session = state.session;
            const int64_t cached = usageCount(values[lastCached]);
            const int64_t input = usageCount(values[lastInput]);
            // Codex counts the cached part inside its input; saturate rather than overflow.
            int64_t fresh = 0;
            if (__builtin_sub_overflow(input, cached, &fresh) || fresh < 0)
                fresh = input > cached ? std::numeric_limits<int64_t>::max() : 0;
            event.input = fresh;
            event.output = usageCount(values[lastOutput]);
            event.cacheWrite = usageCount(values[lastCacheWrite]);
            event.cacheRead = cached;
            items.append(event);
        }
    }
    if (values[codexRateLimits].present) {
        const auto plan = RecordLineReader::text(values[codexPlanType]);
        QList<CodexLimit> limits;
        const std::array<std::array<int, 4>, 2> windows{{{codexPrimary, primaryUsed, primaryMinutes, primaryResets},
                                                          {codexSecondary, secondaryUsed, secondaryMinutes, secondaryResets}}};
        for (const auto& window : windows) {
            if (!values[size_t(window[0])].present || !values[size_t(window[1])].present
                || !values[size_t(window[2])].present)
                continue;
            CodexLimit limit;
            limit.usedPercent = values[size_t(window[1])].number;
            limit.windowMinutes = values[size_t(window[2])].whole;
            if (values[size_t(window[3])].present)
                limit.resetsAt = epochSeconds(values[size_t(window[3])].number);
            limit.plan = plan;
            limit.observedAt = *timestamp;
            limits.append(limit);
        }
        if (!limits.isEmpty())
            items.append(limits);
    }
    return items;
}

} // namespace Features::AIUsage
