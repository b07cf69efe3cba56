#pragma once

#include <QByteArray>
#include <QString>

namespace Features::NetworkInspector {

// "proxy.env" in Tessary's private runtime folder while the desktop points
// at the proxy: the proxy variables, both cases, for new shells that source
// it. Nothing else of the person's (no rc file) is touched.
class ProxyEnvironmentFile {
public:
    // The file in `folder`; by default the private runtime folder.
    explicit ProxyEnvironmentFile(QString folder = {});

    const QString& path() const { return m_path; }
    static QByteArray contents(quint16 port);
    // Owner-only, written whole.
    bool write(quint16 port) const;
    void remove() const;

private:
    QString m_path;
};

} // namespace Features::NetworkInspector
