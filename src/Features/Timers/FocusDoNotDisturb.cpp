#include "Features/Timers/FocusDoNotDisturb.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Desktop/Notifications/DoNotDisturb.h"

#include <QJsonObject>
#include <QSemaphore>
#include <QTimer>

namespace Features::Timers {

namespace {

const QString wasOnKey = QStringLiteral("wasOn");
// Xfce's two runs of xfconf-query at their bound, and some.
constexpr int quitWaitMs = 5000;

} // namespace

FocusDoNotDisturb::FocusDoNotDisturb(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record, Say say,
                                     std::chrono::milliseconds retry)
    : m_desktop(desktop)
    , m_record(record)
    , m_say(std::move(say))
    , m_retry(retry)
    , m_retryTimer(std::make_unique<QTimer>())
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.timer.doNotDisturb")))
{
    m_retryTimer->setSingleShot(true);
    QObject::connect(m_retryTimer.get(), &QTimer::timeout, [this] {
        if (m_working)
            ask(&FocusDoNotDisturb::switchOn);
    });
}

FocusDoNotDisturb::~FocusDoNotDisturb() = default;

QString FocusDoNotDisturb::notSwitchedOnSentence()
{
    return QStringLiteral("Do Not Disturb could not be switched on for this focus session");
}

QString FocusDoNotDisturb::notPutBackSentence()
{
    return QStringLiteral("Do Not Disturb could not be put back. Tessary tries again at its next start");
}

QString FocusDoNotDisturb::notAnsweredSentence(const QString& service)
{
    return QStringLiteral("Do Not Disturb could not be switched on because %1 does not answer").arg(service);
}

FocusDoNotDisturb::Step FocusDoNotDisturb::switchOn(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record)
{
    // Switched on by an earlier stretch or run: on again (an inhibition
    // ends with the run that took it), the record as it was.
    if (!record.read(area).isEmpty())
        return {desktop.setOn(true) ? Outcome::switchedOn : Outcome::notSwitchedOn};
    const Base::Result<std::optional<bool>> on = desktop.isOn();
    if (!on)
        return {Outcome::notAnswered, on.error()};
    if (on.value().value_or(true))
        return {Outcome::unchanged};
    if (!record.write(area, {{wasOnKey, false}}))
        return {Outcome::notSwitchedOn};
    if (desktop.setOn(true))
        return {Outcome::switchedOn};
    record.write(area, {});
    return {Outcome::notSwitchedOn};
}

FocusDoNotDisturb::Step FocusDoNotDisturb::putBack(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record)
{
    const QJsonObject saved = record.read(area);
    if (saved.isEmpty())
        return {Outcome::unchanged};
    if (!desktop.setOn(saved.value(wasOnKey).toBool()))
        return {Outcome::notPutBack};
    record.write(area, {});
    return {Outcome::putBack};
}

void FocusDoNotDisturb::ask(Step (*step)(Platform::DoNotDisturb&, Core::SystemStateRecord&))
{
    m_work->run([step, &desktop = m_desktop, &record = m_record] { return step(desktop, record); },
                [this](const Step& done) { finished(done); });
}

void FocusDoNotDisturb::switchOnWhileWorking()
{
    m_working = true;
    m_toldNotSwitchedOn = false;
    ask(&FocusDoNotDisturb::switchOn);
}

void FocusDoNotDisturb::workChanged(FocusTransition transition)
{
    if (transition == FocusTransition::workStarted) {
        switchOnWhileWorking();
        return;
    }
    m_working = false;
    m_retryTimer->stop();
    ask(&FocusDoNotDisturb::putBack);
}

void FocusDoNotDisturb::launched(bool workGoesOn)
{
    if (workGoesOn) {
        switchOnWhileWorking();
        return;
    }
    ask(&FocusDoNotDisturb::putBack);
}

void FocusDoNotDisturb::restore()
{
    m_working = false;
    m_retryTimer->stop();
    ask(&FocusDoNotDisturb::putBack);
}

void FocusDoNotDisturb::retryLater()
{
    // The stretch may have ended, or a newer switch be queued, meanwhile.
    if (m_working && !m_work->isBusy() && !m_retryTimer->isActive())
        m_retryTimer->start(m_retry);
}

void FocusDoNotDisturb::restoreBeforeQuit()
{
    // What is still asked runs on, but nothing more is said while quitting.
    m_working = false;
    m_retryTimer->stop();
    m_work->cancel();
    auto done = std::make_shared<QSemaphore>();
    m_work->run([&desktop = m_desktop, &record = m_record, done] {
        log(putBack(desktop, record));
        done->release();
    });
    if (!done->tryAcquire(1, quitWaitMs))
        Base::Log::timer().error("Do Not Disturb was still being put back at quit");
}

bool FocusDoNotDisturb::isBusy() const
{
    return m_work->isBusy();
}

void FocusDoNotDisturb::log(const Step& step)
{
    switch (step.outcome) {
    case Outcome::unchanged:
        return;
    case Outcome::switchedOn:
        Base::Log::timer().notice("Do Not Disturb on for a work stretch");
        return;
    case Outcome::putBack:
        Base::Log::timer().notice("Do Not Disturb put back");
        return;
    case Outcome::notSwitchedOn:
        Base::Log::timer().error("Do Not Disturb could not be switched on");
        return;
    case Outcome::notAnswered:
        Base::Log::timer().error("Do Not Disturb could not be switched on: {} does not answer", Base::pub(step.unanswered));
        return;
    case Outcome::notPutBack:
        Base::Log::timer().error("Do Not Disturb could not be put back; the record is kept");
        return;
    }
}

void FocusDoNotDisturb::finished(const Step& step)
{
    log(step);
    // A service that does not answer is said once, not at every stretch,
    // until a switch shows it answers again.
    const bool toldAlready = m_toldUnanswered;
    if (step.outcome == Outcome::notAnswered)
        m_toldUnanswered = true;
    else if (step.outcome == Outcome::switchedOn || step.outcome == Outcome::putBack)
        m_toldUnanswered = false;
    // Not taken while the stretch goes on: asked again in a while.
    const bool notTaken = step.outcome == Outcome::notAnswered || step.outcome == Outcome::notSwitchedOn;
    if (notTaken)
        retryLater();
    const bool toldRefusal = m_toldNotSwitchedOn;
    if (step.outcome == Outcome::notSwitchedOn)
        m_toldNotSwitchedOn = true;
    if (!m_say)
        return;
    if (step.outcome == Outcome::notSwitchedOn && !toldRefusal)
        m_say(notSwitchedOnSentence());
    else if (step.outcome == Outcome::notPutBack)
        m_say(notPutBackSentence());
    else if (step.outcome == Outcome::notAnswered && !toldAlready)
        m_say(notAnsweredSentence(step.unanswered));
}

} // namespace Features::Timers
