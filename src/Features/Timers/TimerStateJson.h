#pragma once

#include "Features/Timers/TimerState.h"

#include <QByteArray>

class QJsonObject;

#include <optional>

namespace Features::Timers {

// timers.json: one compact object, keys in a fixed order, dates as seconds
// since 1970, UUIDs upper case, absent optionals left out, the durations map
// as a flat array of date, seconds pairs. Reading checks every number before
// use; anything malformed fails the whole document.
class TimerStateJson {
public:
    static QByteArray encode(const TimerState& state);
    static std::optional<TimerState> decode(const QByteArray& bytes);

private:
    static void appendState(QByteArray& out, const TimerState& state);
    static std::optional<TimerState> readState(const QJsonObject& root);
};

} // namespace Features::Timers
