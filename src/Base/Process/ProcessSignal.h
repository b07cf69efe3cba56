#pragma once

#include <QStringList>

#include <functional>

namespace Base {

// Signals a process that is not our child, known only by its id, without
// ever reaching another process that took the id meanwhile: the process is
// held by a pidfd while it is checked to be ours (our user) and what the
// caller expects, and the signal goes through that pidfd.
class ProcessSignal {
public:
    struct Sending {
        enum class Outcome { sent, refused, failed };
        Outcome outcome = Outcome::refused;
        int error = 0; // errno when failed
    };

    // Holds the process by a pidfd, asks `stillExpected` about it (a refusal
    // when it says no or the process has gone), then signals it through the
    // pidfd. The caller checks ownership itself.
    static Sending sendChecked(qint32 pid, int signal, const std::function<bool()>& stillExpected);

    // True when the signal was sent. `expected` is given the launch
    // arguments, the program first. With `waitMs`, waits that long at most
    // for the process to end, so what it held (a port) is free on return.
    static bool sendIfStill(qint32 pid, int signal, const std::function<bool(const QStringList& arguments)>& expected,
                            int waitMs = 0);
};

} // namespace Base
