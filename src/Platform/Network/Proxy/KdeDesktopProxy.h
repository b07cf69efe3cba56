#pragma once

#include "Platform/Network/Proxy/DesktopProxy.h"

#include <QStringList>

#include <optional>

namespace Platform::Linux {

// KDE's proxy settings in kioslaverc ("Proxy Settings": ProxyType,
// httpProxy, httpsProxy), read with kreadconfig5 and written with
// kwriteconfig5; running programs are told to read them again by KIO's
// reparse signal. A kind is on when the type is manual (1) and its server set.
class KdeDesktopProxy : public DesktopProxy {
public:
    struct Tools {
        QString read;   // kreadconfig5
        QString write;  // kwriteconfig5
        QString signal; // dbus-send
    };

    explicit KdeDesktopProxy(Tools tools);

    QString service() const override { return QStringLiteral("KDE"); }
    std::optional<Reading> read() override;
    bool point(const QString& server, quint16 port) override;
    bool put(const Reading& reading) override;

    // "http://127.0.0.1 8888", "127.0.0.1:8888" or "[::1]:8888" as server and port.
    static std::pair<QString, quint16> parseAddress(const QString& text);

private:
    std::optional<QString> readKey(const QString& key) const;
    bool writeKey(const QString& key, const QString& value) const;
    void announce() const;

    Tools m_tools;
};

} // namespace Platform::Linux
