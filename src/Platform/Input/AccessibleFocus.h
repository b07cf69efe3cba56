#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace Platform {

// Which accessible object holds the keyboard focus, as the applications that
// expose themselves to assistive technology report it, and whether it is a
// password field. An application that reports nothing leaves no focus
// behind once the one that had it lets go.
class AccessibleFocus {
public:
    void focusGained(const QString& application, const QString& object);
    void focusLost(const QString& application, const QString& object);
    // The answer to asking an object's role, which may come after the focus
    // moved on; then it is dropped.
    void roleFound(const QString& application, const QString& object, bool isPasswordText);
    // Its window was left, so none of its objects has the keyboard.
    void applicationDeactivated(const QString& application);

    bool isPasswordFocused() const { return m_isPassword; }

    // An "object:state-changed" event's arguments: whether the focus was
    // gained (true) or lost (false); nothing for a change of another state.
    static std::optional<bool> focusChangeOf(const QVariantList& arguments);

private:
    bool holds(const QString& application, const QString& object) const;

    QString m_application;
    QString m_object;
    bool m_isPassword = false;
};

} // namespace Platform
