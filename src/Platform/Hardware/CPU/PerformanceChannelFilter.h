#pragma once

#include "Platform/Hardware/CPU/PerformanceReports.h"

namespace Platform {

// How a performance-reports backend answers from its own list of items that
// each carry a `channel` (what it found, or what a test set).
class PerformanceChannelFilter {
public:
    using Channel = PerformanceReports::Channel;

    // The channels of a group, or of one subgroup of it, in list order.
    template <typename Item>
    static QList<Channel> channelsIn(const QList<Item>& items, const QString& group, const std::optional<QString>& subgroup)
    {
        QList<Channel> found;
        for (const Item& item : items) {
            if (item.channel.isIn(group, subgroup))
                found.append(item.channel);
        }
        return found;
    }

    // The items of the requested channels, in the order they were asked for.
    template <typename Item>
    static QList<const Item*> requested(const QList<Item>& items, const QList<Channel>& channels)
    {
        QList<const Item*> found;
        for (const Channel& channel : channels) {
            for (const Item& item : items) {
                if (item.channel == channel)
                    found.append(&item);
            }
        }
        return found;
    }
};

} // namespace Platform
