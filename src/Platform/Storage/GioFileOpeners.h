#pragma once

#include "Platform/Storage/FileOpeners.h"

namespace Platform::Linux {

// The desktop's applications for a file's content type, through GIO.
class GioFileOpeners : public FileOpeners {
public:
    QStringList applications(const QString& path) override;
    std::optional<QString> defaultApplication(const QString& path) override;
    QString displayName(const QString& applicationId) override;
    Base::Result<void> open(const QString& path, const QString& applicationId) override;
};

} // namespace Platform::Linux
