#pragma once

#include "Base/Result.h"

#include <QList>
#include <QString>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// The privacy pages a permission offer can open, each with its button title.
class PrivacyPane {
public:
    enum Kind { automation, accessibility, screenRecording, contacts, fullDiskAccess };

    constexpr PrivacyPane(Kind kind) : m_kind(kind) {}

    static const QList<PrivacyPane>& allCases();

    Kind kind() const { return m_kind; }
    QString buttonTitle() const;
    QString anchor() const;
    QString address() const;
    // The failure says why nothing opened, if the system says so.
    Base::Result<void> open(Platform::PermissionProbe& probe) const;

    bool operator==(const PrivacyPane&) const = default;

private:
    Kind m_kind;
};

} // namespace Core
