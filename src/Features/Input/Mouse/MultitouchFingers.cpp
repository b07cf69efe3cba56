#include "Features/Input/Mouse/MultitouchFingers.h"

#include "Platform/Input/Pointer/TouchpadContacts.h"

namespace Features::Input {

bool MultitouchFingers::isAvailable() const
{
    return m_contacts.isAvailable();
}

void MultitouchFingers::acquire()
{
    if (++m_users == 1 && isAvailable())
        m_contacts.start();
}

void MultitouchFingers::release()
{
    if (m_users < 1)
        return;
    if (--m_users == 0)
        m_contacts.stop();
}

FingerState MultitouchFingers::reading() const
{
    const Platform::TouchpadContacts::Reading now = m_contacts.reading();
    return {now.framesSeen, now.count, now.devices == 0};
}

} // namespace Features::Input
