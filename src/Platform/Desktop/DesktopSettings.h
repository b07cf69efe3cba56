#pragma once

#include "Base/Result.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace Platform {

// The desktop's own settings (GSettings), by schema and key. A schema that
// is not installed, or a key it does not have, reads as absent. Values are
// booleans, numbers, texts and lists of texts. GUI thread.
class DesktopSettings {
public:
    virtual ~DesktopSettings() = default;

    virtual std::optional<QVariant> read(const QString& schema, const QString& key) = 0;
    // Reads back at once and is handed to the settings service, without
    // waiting for it to answer.
    virtual Base::Result<void> write(const QString& schema, const QString& key, const QVariant& value) = 0;
    // Whether what is written reaches the desktop's other programs: false
    // where GIO keeps settings in this process's memory alone (no dconf).
    virtual bool reachesOtherPrograms() { return true; }
};

} // namespace Platform
