#include "Features/Timers/FocusDoNotDisturb.h"

#include "Base/Log/Log.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Desktop/Notifications/DoNotDisturb.h"

#include <QJsonObject>

namespace Features::Timers {

FocusDoNotDisturb::FocusDoNotDisturb(Platform::DoNotDisturb& desktop, Core::SystemStateRecord& record)
    : m_desktop(desktop), m_record(record)
{
}

void FocusDoNotDisturb::workChanged(FocusTransition transition)
{
    if (transition == FocusTransition::workEnded) {
        restore();
        return;
    }
    if (!m_record.read(area).isEmpty() || m_desktop.isOn().value_or(true))
        return;
    if (!m_record.write(area, {{QStringLiteral("wasOn"), false}}))
        return;
    if (m_desktop.setOn(true))
        Base::Log::timer().notice("Do Not Disturb on for a work stretch");
    else
        m_record.write(area, {});
}

void FocusDoNotDisturb::restore()
{
    const QJsonObject saved = m_record.read(area);
    if (saved.isEmpty())
        return;
    if (m_desktop.setOn(saved.value(QStringLiteral("wasOn")).toBool()))
        Base::Log::timer().notice("Do Not Disturb put back");
    m_record.write(area, {});
}

} // namespace Features::Timers
