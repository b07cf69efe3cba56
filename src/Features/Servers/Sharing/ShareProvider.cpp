#include "Features/Servers/Sharing/ShareProvider.h"

namespace Features::Servers {

QString ShareProviders::rawValue(ShareProvider provider)
{
    switch (provider) {
    case ShareProvider::anonymousRelay: return QStringLiteral("anonymousRelay");
    case ShareProvider::keyedRelay: return QStringLiteral("keyedRelay");
    }
    return QStringLiteral("anonymousRelay");
}

std::optional<ShareProvider> ShareProviders::fromRawValue(const QString& value)
{
    for (const ShareProvider provider : all()) {
        if (rawValue(provider) == value)
            return provider;
    }
    return std::nullopt;
}

} // namespace Features::Servers
