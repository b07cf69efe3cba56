#pragma once

#include "Features/NetworkInspector/Traffic/ExchangeMarks.h"

#include <QDateTime>
#include <QUuid>

namespace Features::NetworkInspector {

// Which kept exchange a proxy connection carries, and when it started: on
// the wall clock for its record, on the steady clock for its durations.
struct ExchangeStart {
    QUuid id;
    QDateTime startedAt;
    ExchangeMarks::Clock::time_point started;
};

} // namespace Features::NetworkInspector
