#pragma once

#include <functional>

class QObject;
class QTimer;

namespace Features::SystemMonitor {

// The monitoring services' repeating timer: coarse, so the system can
// gather its firing with others', and owned by the service.
class PollTimer {
public:
    static QTimer* start(QObject* owner, double seconds, std::function<void()> tick);
};

} // namespace Features::SystemMonitor
