#pragma once

#include "Base/Result.h"
#include "Platform/Settings/SettingsValue.h"

#include <QByteArray>

#include <optional>

namespace Platform {

// Property-list files a person moves between computers: written as XML,
// read in any form the settings file's reader takes (XML or binary). The
// same checks as for the settings file apply: texts with U+0000 are refused
// when writing, and reading gives nothing for anything but a dictionary of
// the kinds the settings use.
class SettingsDocument {
public:
    static Base::Result<QByteArray> xml(const SettingsValue::Dictionary& values);
    static std::optional<SettingsValue::Dictionary> read(const QByteArray& bytes);
    // Whether the settings file keeps the value whole (no U+0000 in a text).
    static bool canKeep(const QString& key, const SettingsValue& value);
};

} // namespace Platform
