#pragma once

#include "Platform/Input/AccessibleFocus.h"
#include "Platform/Input/SecureInput.h"

#include <QObject>

#include <atomic>

class QDBusMessage;

namespace Platform::Linux {

// X11 has no shared notion of a password field holding the keyboard; the
// nearest is the accessibility bus, where applications that expose
// themselves report focus changes. Secure input is on while a password text
// has the focus there. Accessibility is never switched on from here: with it
// off, or for an application that exposes nothing, secure input reads off.
// Lives on the GUI thread, where the bus's signals arrive.
class LinuxSecureInput : public QObject, public SecureInput {
    Q_OBJECT
public:
    // `sessionBusAddress` empty: the session bus of the environment.
    explicit LinuxSecureInput(QString sessionBusAddress = {});
    ~LinuxSecureInput() override;

    bool isEnabled() const override { return m_enabled; }

private slots:
    void stateChanged(const QDBusMessage& message);
    void windowDeactivated(const QDBusMessage& message);

private:
    void connectToSessionBus();
    void listenOn(const QString& accessibilityBusAddress);
    void askRole(const QString& application, const QString& object);
    void publish() { m_enabled = m_focus.isPasswordFocused(); }

    QString m_sessionBusAddress;
    QString m_sessionConnection;
    QString m_accessibilityConnection;
    AccessibleFocus m_focus;
    std::atomic<bool> m_enabled = false;
};

} // namespace Platform::Linux
