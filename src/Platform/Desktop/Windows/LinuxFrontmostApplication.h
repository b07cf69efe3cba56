#pragma once

#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"

#include <QByteArray>
#include <QHash>

#include <memory>

struct xcb_connection_t;

namespace Platform::Linux {

class X11DisplayConnection;

// The application in front on an X11 desktop: the window manager's
// _NET_ACTIVE_WINDOW, its _NET_WM_PID and WM_CLASS, named through
// AppIdentity. Without an X display nothing is in front. Changes are not
// announced: nothing here watches the desktop.
class LinuxFrontmostApplication : public FrontmostApplication {
    Q_OBJECT
public:
    explicit LinuxFrontmostApplication(QObject* parent = nullptr);
    LinuxFrontmostApplication(QByteArray displayName, QStringList applicationFolders, QObject* parent = nullptr);
    ~LinuxFrontmostApplication() override;

    std::optional<QString> identifier() const override;
    std::optional<QString> name() const override;
    bool isTerminalEmulator() const override;
    std::optional<Window> activeWindow() const override;
    std::optional<qint64> processId() const override;
    bool activate(Window window) override;

private:
    bool connectToDisplay() const;
    uint32_t atom(const char* name) const;
    std::optional<AppIdentity> identityOf(Window window) const;
    std::optional<uint32_t> processOf(Window window) const;

    std::unique_ptr<X11DisplayConnection> m_display;
    QStringList m_applicationFolders;
    mutable xcb_connection_t* m_connection = nullptr;
    mutable uint32_t m_root = 0;
    mutable QHash<QString, AppIdentity> m_identities;
};

} // namespace Platform::Linux
