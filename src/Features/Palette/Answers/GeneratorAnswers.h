#pragma once

#include "Features/Palette/Answers/Generator.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QTimeZone;

namespace Features::Palette {

// The answers to a number in bases, the current time and day counts, with the
// digests and the UUID text. Calendar days are those of the Gregorian
// calendar in the given zone; numbers are written without grouping, whatever
// the person's locale.
class GeneratorAnswers {
public:
    static GeneratorAnswer baseAnswer(uint64_t value, std::optional<Generator::NumberBase> target);
    static GeneratorAnswer nowAnswer(Generator::NowFormat format, const QDateTime& now, const QTimeZone& timeZone);
    static GeneratorAnswer daysAnswer(
        const Generator::DayQuestion& question, const QDateTime& now, const QTimeZone& timeZone);

    // Positive when `to` falls on a later calendar day; clock times never count.
    static qint64 calendarDays(const QDateTime& from, const QDateTime& to, const QTimeZone& timeZone);
    static QString dayText(const QDateTime& date, const QTimeZone& timeZone); // "2027-01-01"
    static QString weeksAndDays(qint64 days);                                 // "2 weeks and 3 days"

    // Lower-case hexadecimal of the text's UTF-8 bytes.
    static QString digest(Generator::HashKind kind, const QString& text);
    // CRC-32 as zlib computes it, bit by bit.
    static uint32_t crc32(const QByteArray& bytes);
    // 8-4-4-4-12 lower-case text; version and variant bits are the caller's.
    static QString uuidString(const std::array<uint8_t, 16>& bytes);
};

} // namespace Features::Palette
