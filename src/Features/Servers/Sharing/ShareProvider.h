#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Servers {

// The relay a port is shared through: one that needs no account and gives a
// new address each time, and one that knows the person by their SSH key.
enum class ShareProvider { anonymousRelay, keyedRelay };

class ShareProviders {
public:
    static QList<ShareProvider> all() { return {ShareProvider::anonymousRelay, ShareProvider::keyedRelay}; }
    static QString rawValue(ShareProvider provider);
    static std::optional<ShareProvider> fromRawValue(const QString& value);
};

} // namespace Features::Servers
