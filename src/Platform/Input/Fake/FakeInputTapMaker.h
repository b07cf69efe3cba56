#pragma once

#include "Platform/Input/Tap/InputTapMaking.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <optional>
#include <vector>

namespace Platform::Fake {

// An input stream that tests drive: events sent in pass the taps the way the
// system passes them (hid taps, then session taps, newest first at each
// location), each tap's callback running on the thread that made it.
class FakeInputTapMaker : public InputTapMaking {
public:
    struct TapInfo {
        InputTapLocation location;
        bool listenOnly;
        uint64_t mask;
        bool enabled;
    };

    FakeInputTapMaker();
    ~FakeInputTapMaker() override;

    std::unique_ptr<EventTap> makeTap(InputTapLocation location, bool listenOnly, uint64_t mask,
                                      EventTapCallback callback) override;
    void post(const SystemInputEvent& event) override;
    // Kept as asked, in typings(), unless an outcome other than typed is set.
    TypingOutcome typeText(const QString& text, int erased, int64_t userData) override;

    // A text typed as keys: BackSpace `erased` times, then `text`.
    struct Typing {
        QString text;
        int erased = 0;
        int64_t userData = 0;

        bool operator==(const Typing&) const = default;
    };
    QList<Typing> typings() const;
    void setTypingOutcome(TypingOutcome outcome);

    void recordSpareKeysWith(SpareKeyRecorder recorder) override;
    // Kept in spareKeysPutBack() where the keyboard is reachable.
    bool putBackSpareKeys(const QList<SpareKeyBinding>& left) override;
    // From now on a typing binds these spare keys, told to the recorder
    // first, as a text with characters the layout lacks does.
    void bindSpareKeysWhenTyping(QList<SpareKeyBinding> bound);
    // Puts them back, as the quiet after typing does: the recorder is told none.
    void putSpareKeysBack();
    QList<SpareKeyBinding> spareKeysBound() const;
    QList<SpareKeyBinding> spareKeysPutBack() const;
    void setKeyboardReachable(bool reachable);

    // While set, every tap is refused, as when the permission is missing.
    void setRefusing(bool refusing);
    // The taps in place now, oldest first.
    std::vector<TapInfo> taps() const;
    int tapsMade() const;

    // Sends an event into the stream at `location`. Gives what comes out at
    // the end, or none when a tap swallowed it.
    std::optional<SystemInputEvent> deliver(InputTapLocation location, SystemInputEvent event);
    // The system switches the newest tap at `location` off and tells it so.
    void disable(InputTapLocation location,
                 uint32_t notice = SystemEventType::tapDisabledByTimeout);
    // Synthesised events that came out of the stream, in order.
    std::vector<SystemInputEvent> synthesised() const;
    void clearSynthesised();

private:
    struct State;
    class Tap;
    friend class Tap;

    // Passes the stream from position `start` on; the stream's order is taken
    // afresh at each tap, so a tap removed meanwhile is skipped.
    std::optional<SystemInputEvent> pass(SystemInputEvent event, int start);
    std::vector<std::shared_ptr<State>> streamOrder() const;
    void unregister(int id);
    void postAfter(int id, const SystemInputEvent& event);

    mutable QMutex m_mutex;
    std::vector<std::shared_ptr<State>> m_taps;
    bool m_refusing = false;
    int m_made = 0;
    int m_nextId = 1;
    std::vector<SystemInputEvent> m_synthesised;
    QList<Typing> m_typings;
    TypingOutcome m_typingOutcome = TypingOutcome::typed;
    SpareKeyRecorder m_spareKeyRecorder;
    QList<SpareKeyBinding> m_spareKeysToBind;
    QList<SpareKeyBinding> m_spareKeysBound;
    QList<SpareKeyBinding> m_spareKeysPutBack;
    bool m_keyboardReachable = true;
};

} // namespace Platform::Fake
