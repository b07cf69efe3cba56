#pragma once

#include "Platform/Desktop/Files/FileSharing.h"

namespace Platform::Fake {

// Offers the services a test lists and records what was shared.
class FakeFileSharing : public FileSharing {
public:
    QList<ShareService> services() const override { return offered; }
    std::optional<QString> unavailableReason() const override
    {
        return offered.isEmpty() ? std::optional<QString>(QStringLiteral("Nothing to share with.")) : std::nullopt;
    }
    Base::Result<void> share(const QString& service, const QStringList& paths) override
    {
        shared.append({service, paths});
        if (failure)
            return Base::failure(*failure);
        return {};
    }

    QList<ShareService> offered{ShareService{QStringLiteral("email"), QStringLiteral("Email"), QStringLiteral("envelope")}};
    std::optional<QString> failure;
    QList<std::pair<QString, QStringList>> shared;
};

} // namespace Platform::Fake
