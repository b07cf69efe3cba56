#pragma once

#include <QList>
#include <QString>

#include <optional>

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
    // Gives the sentence that says why nothing opened, if the system says so.
    std::optional<QString> open(Platform::PermissionProbe& probe) const;

    bool operator==(const PrivacyPane&) const = default;

private:
    Kind m_kind;
};

} // namespace Core
