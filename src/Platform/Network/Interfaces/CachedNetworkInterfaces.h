#pragma once

#include "Platform/Network/Interfaces/NetworkInterfaces.h"

#include <QHash>

#include <functional>
#include <memory>
#include <mutex>

namespace Platform {

// Another source's interfaces, whose addresses and types are read again
// only after `changed` says the links or addresses may differ. Counters
// move all the time and are always read.
class CachedNetworkInterfaces : public NetworkInterfaces {
public:
    CachedNetworkInterfaces(std::unique_ptr<NetworkInterfaces> source, std::function<bool()> changed);
    std::optional<InterfaceCounters> counters(const QString& name) override;
    std::optional<QString> systemType(const QString& name) override;
    std::optional<QString> firstIPv4Address(const QString& name) override;

private:
    // The value `read` gives for `name`, kept in `known` until a change.
    std::optional<QString> kept(QHash<QString, std::optional<QString>>& known, const QString& name,
                                std::optional<QString> (NetworkInterfaces::*read)(const QString&));

    std::unique_ptr<NetworkInterfaces> m_source;
    std::function<bool()> m_changed;
    std::mutex m_lock;
    QHash<QString, std::optional<QString>> m_types;
    QHash<QString, std::optional<QString>> m_addresses;
};

} // namespace Platform
