#include "Platform/Input/Fake/FakeInputTapMaker.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace Platform::Fake {

// A tap's part that outlives its handle while a delivery still holds it.
struct FakeInputTapMaker::State {
    int id = 0;
    InputTapLocation location = InputTapLocation::session;
    bool listenOnly = true;
    uint64_t mask = 0;
    EventTapCallback callback;
    std::atomic<bool> enabled{false};
    std::atomic<bool> removed{false};
    QObject anchor; // lives on the thread that made the tap

    bool wants(uint32_t type) const { return type < 64 && (mask & (uint64_t(1) << type)); }

    // Runs `work` on the thread that made the tap. Deliveries are made while
    // the tap's thread runs.
    template <typename Work> void onOwnThread(Work work)
    {
        if (QThread::currentThread() == anchor.thread())
            work();
        else
            QMetaObject::invokeMethod(&anchor, work, Qt::BlockingQueuedConnection);
    }
};

class FakeInputTapMaker::Tap : public EventTap {
public:
    Tap(FakeInputTapMaker& maker, std::shared_ptr<State> state) : m_maker(maker), m_state(std::move(state)) {}
    ~Tap() override
    {
        m_state->removed = true;
        m_maker.unregister(m_state->id);
    }

    void setEnabled(bool value) override { m_state->enabled = value; }
    bool isEnabled() const override { return m_state->enabled; }
    void postAfter(const SystemInputEvent& event) override { m_maker.postAfter(m_state->id, event); }

private:
    FakeInputTapMaker& m_maker;
    std::shared_ptr<State> m_state;
};

FakeInputTapMaker::FakeInputTapMaker() = default;
FakeInputTapMaker::~FakeInputTapMaker() = default;

std::unique_ptr<EventTap> FakeInputTapMaker::makeTap(InputTapLocation location, bool listenOnly, uint64_t mask,
                                                     EventTapCallback callback)
{
    QMutexLocker lock(&m_mutex);
    if (m_refusing)
        return nullptr;
    auto state = std::make_shared<State>();
    state->id = m_nextId++;
    state->location = location;
    state->listenOnly = listenOnly;
    state->mask = mask;
    state->callback = std::move(callback);
    m_taps.push_back(state);
    ++m_made;
    return std::make_unique<Tap>(*this, state);
}

void FakeInputTapMaker::unregister(int id)
{
    QMutexLocker lock(&m_mutex);
    std::erase_if(m_taps, [id](const std::shared_ptr<State>& tap) { return tap->id == id; });
}

void FakeInputTapMaker::setRefusing(bool refusing)
{
    QMutexLocker lock(&m_mutex);
    m_refusing = refusing;
}

std::vector<FakeInputTapMaker::TapInfo> FakeInputTapMaker::taps() const
{
    QMutexLocker lock(&m_mutex);
    std::vector<TapInfo> infos;
    for (const auto& tap : m_taps)
        infos.push_back({tap->location, tap->listenOnly, tap->mask, tap->enabled});
    return infos;
}

int FakeInputTapMaker::tapsMade() const
{
    QMutexLocker lock(&m_mutex);
    return m_made;
}

std::vector<std::shared_ptr<FakeInputTapMaker::State>> FakeInputTapMaker::streamOrder() const
{
    std::vector<std::shared_ptr<State>> order;
    for (InputTapLocation location : {InputTapLocation::hid, InputTapLocation::session})
        for (auto it = m_taps.rbegin(); it != m_taps.rend(); ++it)
            if ((*it)->location == location)
                order.push_back(*it);
    return order;
}

std::optional<SystemInputEvent> FakeInputTapMaker::pass(SystemInputEvent event, int start)
{
    std::vector<std::shared_ptr<State>> order;
    {
        QMutexLocker lock(&m_mutex);
        order = streamOrder();
    }
    for (size_t position = size_t(std::max(start, 0)); position < order.size(); ++position) {
        const std::shared_ptr<State>& tap = order[position];
        if (!tap->enabled || !tap->wants(event.type))
            continue;
        bool delivered = true;
        tap->onOwnThread([&] {
            if (tap->removed)
                return;
            SystemInputEvent seen = event;
            delivered = tap->callback(seen);
            if (!tap->listenOnly)
                event = seen;
        });
        if (!delivered && !tap->listenOnly)
            return std::nullopt;
    }
    return event;
}

std::optional<SystemInputEvent> FakeInputTapMaker::deliver(InputTapLocation location, SystemInputEvent event)
{
    int start = 0;
    if (location == InputTapLocation::session) {
        QMutexLocker lock(&m_mutex);
        start = int(std::count_if(m_taps.begin(), m_taps.end(), [](const std::shared_ptr<State>& tap) {
            return tap->location == InputTapLocation::hid;
        }));
    }
    return pass(event, start);
}

void FakeInputTapMaker::post(const SystemInputEvent& event)
{
    if (std::optional<SystemInputEvent> out = deliver(InputTapLocation::session, event)) {
        QMutexLocker lock(&m_mutex);
        m_synthesised.push_back(*out);
    }
}

TypingOutcome FakeInputTapMaker::typeText(const QString& text, int erased, int64_t userData)
{
    QMutexLocker lock(&m_mutex);
    if (m_typingOutcome != TypingOutcome::typed)
        return m_typingOutcome;
    if (m_spareKeysBound != m_spareKeysToBind && !m_spareKeysToBind.isEmpty()) {
        // Recorded first; a record not kept binds nothing, so types nothing.
        if (m_spareKeyRecorder && !m_spareKeyRecorder(m_spareKeysToBind))
            return TypingOutcome::keymapUnchangeable;
        m_spareKeysBound = m_spareKeysToBind;
    }
    m_typings.append({text, erased, userData});
    return m_typingOutcome;
}

void FakeInputTapMaker::recordSpareKeysWith(SpareKeyRecorder recorder)
{
    QMutexLocker lock(&m_mutex);
    m_spareKeyRecorder = std::move(recorder);
}

bool FakeInputTapMaker::putBackSpareKeys(const QList<SpareKeyBinding>& left)
{
    QMutexLocker lock(&m_mutex);
    if (!m_keyboardReachable)
        return false;
    m_spareKeysPutBack += left;
    return true;
}

void FakeInputTapMaker::bindSpareKeysWhenTyping(QList<SpareKeyBinding> bound)
{
    QMutexLocker lock(&m_mutex);
    m_spareKeysToBind = std::move(bound);
}

void FakeInputTapMaker::putSpareKeysBack()
{
    QMutexLocker lock(&m_mutex);
    if (m_spareKeysBound.isEmpty())
        return;
    m_spareKeysBound.clear();
    if (m_spareKeyRecorder)
        (void)m_spareKeyRecorder({});
}

QList<SpareKeyBinding> FakeInputTapMaker::spareKeysBound() const
{
    QMutexLocker lock(&m_mutex);
    return m_spareKeysBound;
}

QList<SpareKeyBinding> FakeInputTapMaker::spareKeysPutBack() const
{
    QMutexLocker lock(&m_mutex);
    return m_spareKeysPutBack;
}

void FakeInputTapMaker::setKeyboardReachable(bool reachable)
{
    QMutexLocker lock(&m_mutex);
    m_keyboardReachable = reachable;
}

QList<FakeInputTapMaker::Typing> FakeInputTapMaker::typings() const
{
    QMutexLocker lock(&m_mutex);
    return m_typings;
}

void FakeInputTapMaker::setTypingOutcome(TypingOutcome outcome)
{
    QMutexLocker lock(&m_mutex);
    m_typingOutcome = outcome;
}

void FakeInputTapMaker::postAfter(int id, const SystemInputEvent& event)
{
    int start = 0;
    {
        QMutexLocker lock(&m_mutex);
        const auto order = streamOrder();
        start = int(std::find_if(order.begin(), order.end(), [id](const auto& tap) { return tap->id == id; })
                    - order.begin())
            + 1;
    }
    if (std::optional<SystemInputEvent> out = pass(event, start)) {
        QMutexLocker lock(&m_mutex);
        m_synthesised.push_back(*out);
    }
}

void FakeInputTapMaker::disable(InputTapLocation location, uint32_t notice)
{
    std::shared_ptr<State> tap;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& candidate : m_taps)
            if (candidate->location == location)
                tap = candidate;
    }
    if (!tap)
        return;
    tap->enabled = false;
    tap->onOwnThread([&] {
        SystemInputEvent event;
        event.type = notice;
        tap->callback(event);
    });
}

std::vector<SystemInputEvent> FakeInputTapMaker::synthesised() const
{
    QMutexLocker lock(&m_mutex);
    return m_synthesised;
}

void FakeInputTapMaker::clearSynthesised()
{
    QMutexLocker lock(&m_mutex);
    m_synthesised.clear();
}

} // namespace Platform::Fake
