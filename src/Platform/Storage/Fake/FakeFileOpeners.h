#pragma once

#include "Platform/Storage/FileOpeners.h"

#include <QPair>

namespace Platform::Fake {

// Applications a test sets, the same for every file; records what was opened.
class FakeFileOpeners : public FileOpeners {
public:
    QStringList applications(const QString&) override { return m_applications; }
    std::optional<QString> defaultApplication(const QString&) override { return m_default; }
    QString displayName(const QString& applicationId) override { return applicationId; }
    Base::Result<void> open(const QString& path, const QString& applicationId) override
    {
        opened.append({path, applicationId});
        return {};
    }

    void setApplications(const QStringList& applications, std::optional<QString> defaultApplication)
    {
        m_applications = applications;
        m_default = std::move(defaultApplication);
    }

    QList<QPair<QString, QString>> opened;

private:
    QStringList m_applications;
    std::optional<QString> m_default;
};

} // namespace Platform::Fake
