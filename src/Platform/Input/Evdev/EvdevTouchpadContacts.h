#pragma once

#include "Platform/Input/Pointer/TouchpadContacts.h"

#include <QString>

#include <mutex>
#include <thread>

namespace Platform::Linux {

// Finger counts from every touchpad's event node, opened for reading only
// and never grabbed, on a thread of its own that sleeps in poll between
// frames. Touchpads are told by their capabilities in sysfs; those plugged
// in while watching are picked up at the next start.
class EvdevTouchpadContacts : public TouchpadContacts {
public:
    explicit EvdevTouchpadContacts(QString nodeFolder = QStringLiteral("/dev/input"),
                                   QString classFolder = QStringLiteral("/sys/class/input"));
    ~EvdevTouchpadContacts() override;

    bool isAvailable() const override;
    void start() override;
    void stop() override;
    Reading reading() const override;

private:
    void watch(std::vector<int> nodes, int wake);
    void counted(int fingers);

    QString m_nodeFolder;
    QString m_classFolder;
    std::thread m_thread;
    int m_wake = -1;
    mutable std::mutex m_mutex;
    Reading m_reading;
};

} // namespace Platform::Linux
