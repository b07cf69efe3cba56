#include "Features/KeepAwake/KeepAwakeCommandSource.h"

#include "Features/KeepAwake/KeepAwakeLabels.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::KeepAwake {

namespace {

constexpr int keepAwakeLeastSeconds = 60;

} // namespace

KeepAwakeCommandSource::KeepAwakeCommandSource(KeepAwakeService& service, Clock clock)
    : m_service(service)
    , m_clock(std::move(clock))
{
    if (!m_clock.now)
        m_clock.now = [] { return QDateTime::currentDateTimeUtc(); };
    if (!m_clock.zone)
        m_clock.zone = [] { return QTimeZone::systemTimeZone(); };
    if (!m_clock.locale)
        m_clock.locale = [] { return QLocale(); };
}

std::optional<Shell::PaletteSource::Rows> KeepAwakeCommandSource::answer(const QString& query)
{
    using Kind = Shell::ParsedCommand::Kind;
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command)
        return std::nullopt;
    if (command->kind == Kind::keepAwake)
        return Rows{forRow(command->number)};
    if (command->kind != Kind::keepAwakeUntil)
        return std::nullopt;
    // The parser gives no other clock times; a time with no next date ends the search with nothing.
    if (command->hour < 0 || command->hour >= 24 || command->minute < 0 || command->minute >= 60)
        return Rows{};
    const QDateTime now = m_clock.now();
    const QDateTime target = nextTime(now, command->hour, command->minute, m_clock.zone());
    if (!target.isValid())
        return Rows{};
    return Rows{untilRow(target, now)};
}

QDateTime KeepAwakeCommandSource::nextTime(const QDateTime& now, int hour, int minute, const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    for (int days = 0; days <= 2; ++days) {
        QDateTime candidate(today.addDays(days), QTime(hour, minute), zone);
        // A time the clock skips that night reads as the moment of the jump.
        for (int minutes = 1; !candidate.isValid() && minutes <= 4 * 60; ++minutes)
            candidate = QDateTime(today.addDays(days), QTime(hour, minute).addSecs(minutes * 60), zone);
        if (candidate.isValid() && candidate > now)
            return candidate;
    }
    return {};
}

Shell::Action KeepAwakeCommandSource::forRow(int seconds)
{
    return Shell::Action({
        .id = QStringLiteral("command.keepAwake"),
        .title = QStringLiteral("Keep this computer awake for ") + KeepAwakeLabels::duration(seconds),
        .symbol = QStringLiteral("cup.and.saucer.fill"),
        .group = QStringLiteral("Command"),
        .run = [&service = m_service, seconds] { service.activate(double(seconds), false); },
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    });
}

Shell::Action KeepAwakeCommandSource::untilRow(const QDateTime& target, const QDateTime& now)
{
    const qint64 remaining = now.secsTo(target);
    const bool enough = remaining >= keepAwakeLeastSeconds;
    return Shell::Action({
        .id = QStringLiteral("command.keepAwakeUntil"),
        .title = QStringLiteral("Keep this computer awake until ")
                 + KeepAwakeLabels::clock(target, m_clock.locale(), m_clock.zone()),
        .symbol = QStringLiteral("cup.and.saucer.fill"),
        .group = QStringLiteral("Command"),
        // Measured again: the palette may have stayed open a while.
        .run = [&service = m_service, now = m_clock.now, target] {
            const qint64 left = now().secsTo(target);
            if (left >= keepAwakeLeastSeconds)
                service.activate(double(left), false);
        },
        .subtitle = enough ? std::optional(KeepAwakeLabels::duration(int(remaining)) + QStringLiteral(" from now"))
                           : std::nullopt,
        .requirement = enough ? std::nullopt : std::optional(QStringLiteral("That is less than a minute away")),
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    });
}

} // namespace Features::KeepAwake
