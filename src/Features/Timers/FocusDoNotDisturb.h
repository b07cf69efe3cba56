#pragma once

#include "Features/Timers/FocusTransition.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace Base {
class QueuedWork;
}

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class DoNotDisturb;
}

namespace Features::Timers {

// The desktop's do-not-disturb switched on for each focus work stretch and
// put back after it. That it was off is recorded before the switch, and the
// record is kept until it is put back, so a run that ended without putting
// it back (or could not) has the next launch do it; one that was on already
// is left alone. The desktop is asked off the GUI thread, one request at a
// time in the order made; a switch or put-back that fails is said, and a
// desktop service that does not answer is named, once until it answers
// again. Switching on is kept and asked again every `retry` while the
// stretch goes on, until the desktop takes it, as the put-back is kept
// until then. Made and asked on the GUI thread.
class FocusDoNotDisturb {
public:
    static inline const QString area = QStringLiteral("focusDoNotDisturb");
    using Say = std::function<void(const QString& sentence)>;
    static constexpr std::chrono::milliseconds defaultRetry{10'000};

    FocusDoNotDisturb(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record, Say say = {},
                      std::chrono::milliseconds retry = defaultRetry);
    ~FocusDoNotDisturb();

    void workChanged(FocusTransition transition);
    // At launch: a work stretch that goes on has it on again (recorded as
    // at its start); otherwise what the record holds is put back.
    void launched(bool workGoesOn);
    // Puts back what the record holds; the record stays when the desktop
    // did not take it.
    void restore();
    // At quit: puts back and waits for it, and for what was asked before,
    // at most a few seconds; nothing is said.
    void restoreBeforeQuit();
    // A request has still to finish.
    bool isBusy() const;

    static QString notSwitchedOnSentence();
    static QString notPutBackSentence();
    // `service` as the desktop names it: "the desktop's settings service".
    static QString notAnsweredSentence(const QString& service);

    enum class Outcome { unchanged, switchedOn, notSwitchedOn, notAnswered, putBack, notPutBack };
    struct Step {
        Outcome outcome;
        QString unanswered = {}; // the service, for notAnswered
    };
    // The steps themselves, on whichever thread asks.
    static Step switchOn(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record);
    static Step putBack(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record);

private:
    void ask(Step (*step)(Platform::DoNotDisturb&, Core::SystemStateRecord&));
    void switchOnWhileWorking();
    void retryLater();
    static void log(const Step& step);
    void finished(const Step& step);

    Platform::DoNotDisturb& m_desktop;
    Core::SystemStateRecord& m_record;
    Say m_say;
    std::chrono::milliseconds m_retry;
    bool m_toldUnanswered = false;
    bool m_toldNotSwitchedOn = false;
    // A work stretch goes on and wants it on; a retry is waiting.
    bool m_working = false;
    std::unique_ptr<QTimer> m_retryTimer;
    // Last, so that a running request ends before what it uses goes.
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Timers
