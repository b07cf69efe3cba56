#include "Features/NetworkInspector/Proxy/ProxyEnvironmentFile.h"

#include "Base/Files/AtomicFile.h"
#include "Base/Files/PrivateFolder.h"

#include <QDir>
#include <QFile>

namespace Features::NetworkInspector {

ProxyEnvironmentFile::ProxyEnvironmentFile(QString folder)
    : m_path(QDir::cleanPath((folder.isEmpty() ? Base::PrivateFolder::path(QString()) : folder)
                             + QStringLiteral("/proxy.env")))
{
}

QByteArray ProxyEnvironmentFile::contents(quint16 port)
{
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(port);
    QByteArray text = "# Tessary's inspecting proxy; removed when the desktop's proxy is put back.\n";
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
        text += "export " + QByteArray(name) + "=" + address + "\n";
    for (const char* name : {"no_proxy", "NO_PROXY"})
        text += "export " + QByteArray(name) + "=localhost,127.0.0.1,::1\n";
    return text;
}

bool ProxyEnvironmentFile::write(quint16 port) const
{
    return bool(Base::AtomicFile::write(m_path, contents(port), 0600));
}

void ProxyEnvironmentFile::remove() const
{
    QFile::remove(m_path);
}

} // namespace Features::NetworkInspector
