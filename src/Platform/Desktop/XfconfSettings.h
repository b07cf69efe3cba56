#pragma once

#include "Base/Result.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace Platform {

// Xfce's own settings (xfconf), by channel and property path. A property
// that is not set, or no xfconf in this session, reads as absent. Values
// are booleans, numbers and texts. GUI thread; each call waits at most a
// short bound.
class XfconfSettings {
public:
    virtual ~XfconfSettings() = default;

    virtual std::optional<QVariant> read(const QString& channel, const QString& property) = 0;
    virtual Base::Result<void> write(const QString& channel, const QString& property, const QVariant& value) = 0;
};

} // namespace Platform
