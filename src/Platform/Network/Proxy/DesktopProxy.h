#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The desktop's web (HTTP) and secure web (HTTPS) proxy settings, read and
// changed as a whole. Calls block while the desktop's tools run; one thread
// at a time.
class DesktopProxy {
public:
    struct Kind {
        bool enabled = false;
        QString server;
        quint16 port = 0;
        bool authenticated = false; // the proxy asks for a password
        bool operator==(const Kind&) const = default;
    };
    struct Reading {
        Kind web;
        Kind secure;
        // The desktop's own switch as it stood (GNOME's mode, KDE's proxy
        // type), so that an automatic configuration comes back too.
        QString desktop;
        bool operator==(const Reading&) const = default;
    };

    virtual ~DesktopProxy() = default;

    // Whose settings these are: "GNOME", "KDE" or "environment".
    virtual QString service() const = 0;
    // None when the settings cannot be read.
    virtual std::optional<Reading> read() = 0;
    // Both kinds at `server` and `port`, switched on. True when every change took.
    virtual bool point(const QString& server, quint16 port) = 0;
    // Puts a reading back. Every change is tried even after one fails; true
    // when all took.
    virtual bool put(const Reading& reading) = 0;
};

} // namespace Platform
