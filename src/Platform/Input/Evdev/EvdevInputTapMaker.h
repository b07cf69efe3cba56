#pragma once

#include "Platform/Input/Tap/InputTapMaking.h"

#include <QByteArray>
#include <QMutex>

#include <memory>
#include <vector>

namespace Platform::Linux {

class LinuxInputRemapping;

// Taps that change input: the keyboards and mice are grabbed (touchpads,
// power buttons and our own virtual devices never), their events run
// through the hid taps and then the session taps, and what comes out is
// written by one virtual keyboard and one virtual pointer. Keyboards are
// grabbed only while a tap wants keys and no key is down, mice only while
// a tap wants the mouse; those plugged in later are taken too. A watchdog
// lets go of everything when the tap thread stalls for 500 ms. Without
// device access every tap is refused.
class EvdevInputTapMaker : public InputTapMaking {
public:
    EvdevInputTapMaker(LinuxInputRemapping& remapping, QByteArray inputFolder = "/dev/input",
                       QByteArray uinputNode = "/dev/uinput");
    ~EvdevInputTapMaker() override;

    std::unique_ptr<EventTap> makeTap(InputTapLocation location, bool listenOnly, uint64_t mask,
                                      EventTapCallback callback) override;
    // Written by the virtual devices, so no tap sees it.
    void post(const SystemInputEvent& event) override;
    bool isRunning() const;

private:
    class Tap;
    class Session;
    friend class Tap;

    void forget(Tap* tap);
    bool runTaps(SystemInputEvent& event);
    // The tap thread stalled and lost its grabs: each tap is told, as the
    // system tells a tap it switched off.
    void noticeStall(SystemInputEvent& notice);
    void reconcileDevices();

    LinuxInputRemapping& m_remapping;
    QByteArray m_inputFolder;
    QByteArray m_uinputNode;
    mutable QMutex m_mutex;
    std::vector<Tap*> m_taps;
    std::unique_ptr<Session> m_session;
};

} // namespace Platform::Linux
