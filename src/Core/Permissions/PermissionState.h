#pragma once

#include <QString>

namespace Core {

// Where one permission stands: granted, not decided yet, refused (or, for
// kinds whose refusal the system cannot report, asked in this run and still
// not granted), or unreadable with the reason shown to the person as it is.
class PermissionState {
public:
    enum class Case { unknown, allowed, notAsked, notAllowed };

    static PermissionState unknown(QString reason) { return PermissionState(Case::unknown, std::move(reason)); }
    static PermissionState allowed() { return PermissionState(Case::allowed, {}); }
    static PermissionState notAsked() { return PermissionState(Case::notAsked, {}); }
    static PermissionState notAllowed() { return PermissionState(Case::notAllowed, {}); }
    // Refused by the system itself, for the reason given.
    static PermissionState notAllowed(QString reason) { return PermissionState(Case::notAllowed, std::move(reason)); }

    Case kind() const { return m_case; }
    // The reason of an `unknown` state, or of a `notAllowed` one when the
    // system gave one.
    const QString& text() const { return m_text; }

    bool operator==(const PermissionState&) const = default;

private:
    PermissionState(Case kind, QString text) : m_case(kind), m_text(std::move(text)) {}

    Case m_case;
    QString m_text;
};

} // namespace Core
