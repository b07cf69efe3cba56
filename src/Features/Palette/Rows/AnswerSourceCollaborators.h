#pragma once

#include "Features/Palette/Rows/RowClipboard.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <functional>

namespace Platform {
class RandomSource;
}

namespace Features::Palette {

// What the typed-answer sources read when they make rows: the secure random
// source, the clipboard, and the clock, zone and locale of the moment.
struct AnswerSourceCollaborators {
    Platform::RandomSource& random;
    RowClipboard clipboard;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    std::function<QTimeZone()> timeZone = [] { return QTimeZone::systemTimeZone(); };
    std::function<QLocale()> locale = [] { return QLocale::system(); };
};

} // namespace Features::Palette
