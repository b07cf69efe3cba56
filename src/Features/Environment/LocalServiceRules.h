#pragma once

#include "Features/Environment/BrewService.h"
#include "Features/Environment/LocalService.h"

namespace Features::Environment {

// The eight services we recognise, and how brew's list and the listening
// ports say whether each runs.
class LocalServiceRules {
public:
    struct Listener {
        quint16 port = 0;
        QString processName = {};
        bool operator==(const Listener&) const = default;
    };

    static const QList<LocalService>& catalogue();

    static LocalService resolve(const LocalService& service, const QList<BrewService>& brew,
                                const QList<Listener>& listeners, const QString& currentUser);
    // Every service found by either source, in catalogue order.
    static QList<LocalService> resolveAll(const QList<BrewService>& brew, const QList<Listener>& listeners,
                                          const QString& currentUser);
};

} // namespace Features::Environment
