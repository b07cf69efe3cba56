#pragma once

#include "Platform/Network/Sockets/SocketTable.h"

namespace Platform::Fake {

// A socket table a test lists.
class FakeSocketTable : public SocketTable {
public:
    QList<Entry> table;
    // When set, a socket missing from the table is found, owned by this user.
    std::optional<quint32> everyOwner;
    bool readable = true;
    int finds = 0;

    std::optional<QList<Entry>> entries() override
    {
        return readable ? std::optional(table) : std::nullopt;
    }

    std::optional<Entry> find(const SocketEndpoint& local, const SocketEndpoint& remote) override
    {
        ++finds;
        for (const Entry& entry : table) {
            if (entry.local == local && entry.remote == remote)
                return entry;
        }
        if (everyOwner)
            return Entry{local, remote, 1, *everyOwner, 0};
        return std::nullopt;
    }
};

} // namespace Platform::Fake
