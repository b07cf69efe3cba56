#pragma once

#include "Platform/Desktop/DesktopSettings.h"

#include <optional>

namespace Platform::Linux {

// GSettings through GIO. The schema is looked up before it is opened, since
// GIO aborts the process on a schema it does not know.
class GioDesktopSettings : public DesktopSettings {
public:
    GioDesktopSettings() = default;
    // Schemas compiled in `schemaFolder` over a store in memory, for tests.
    explicit GioDesktopSettings(QString schemaFolder);
    ~GioDesktopSettings() override;

    std::optional<QVariant> read(const QString& schema, const QString& key) override;
    Base::Result<void> write(const QString& schema, const QString& key, const QVariant& value) override;
    // A test's own schemas stand for the desktop's, so they reach it.
    bool reachesOtherPrograms() override;

private:
    struct Store;
    Store& store();

    QString m_schemaFolder;
    Store* m_store = nullptr;
    std::optional<bool> m_reachesOthers;
};

} // namespace Platform::Linux
