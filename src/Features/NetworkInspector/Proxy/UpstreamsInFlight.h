#pragma once

#include <QString>

#include <functional>
#include <map>

namespace Features::NetworkInspector {

// The loop guard's table: the proxy's upstream connections still connecting,
// by destination, each with what to do when its destination turns out to
// loop back into the proxy. Used on the proxy's thread only.
class UpstreamsInFlight {
public:
    using OnLoop = std::function<void()>;

    // A second begin by the same owner replaces its function.
    void begin(const QString& host, quint16 port, const void* owner, OnLoop onLoop);
    void end(const QString& host, quint16 port, const void* owner);
    int count(const QString& host, quint16 port) const;
    // Calls every owner's function for that destination; the entries stay.
    void loopDetected(const QString& host, quint16 port);

private:
    static QString key(const QString& host, quint16 port);

    std::map<QString, std::map<const void*, OnLoop>> m_owners;
};

} // namespace Features::NetworkInspector
