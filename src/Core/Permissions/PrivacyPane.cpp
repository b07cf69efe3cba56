#include "Core/Permissions/PrivacyPane.h"

#include "Core/Permissions/PrivacySettings.h"

namespace Core {

const QList<PrivacyPane>& PrivacyPane::allCases()
{
    static const QList<PrivacyPane> panes{automation, accessibility, screenRecording, contacts, fullDiskAccess};
    return panes;
}

QString PrivacyPane::buttonTitle() const
{
    switch (m_kind) {
    case automation: return QStringLiteral("Open Automation Settings");
    case accessibility: return QStringLiteral("Open Accessibility Settings");
    case screenRecording: return QStringLiteral("Open Screen Recording Settings");
    case contacts: return QStringLiteral("Open Contacts Settings");
    case fullDiskAccess: return QStringLiteral("Open Full Disk Access Settings");
    }
    return {};
}

QString PrivacyPane::anchor() const
{
    switch (m_kind) {
    case automation: return QStringLiteral("Privacy_Automation");
    case accessibility: return QStringLiteral("Privacy_Accessibility");
    case screenRecording: return QStringLiteral("Privacy_ScreenCapture");
    case contacts: return QStringLiteral("Privacy_Contacts");
    case fullDiskAccess: return QStringLiteral("Privacy_AllFiles");
    }
    return {};
}

QString PrivacyPane::address() const
{
    return PrivacySettings::address(anchor());
}

Base::Result<void> PrivacyPane::open(Platform::PermissionProbe& probe) const
{
    return PrivacySettings::open(anchor(), probe);
}

} // namespace Core
