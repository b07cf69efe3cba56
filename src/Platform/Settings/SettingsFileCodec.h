#pragma once

#include "Base/Result.h"
#include "Platform/Settings/SettingsValue.h"

#include <QByteArray>

#include <optional>

namespace Platform::Linux {

// The settings file's form: a binary property list whose top level is a
// dictionary. Binary, because it keeps every text and number exactly as
// written, which the XML form cannot promise for control characters.
class SettingsFileCodec {
public:
    // Refused when a text or key holds U+0000: libplist keeps texts as C
    // strings and would cut them there, and a cut key can land on another.
    static Base::Result<QByteArray> encode(const SettingsValue::Dictionary& values);
    // The XML form, for files a person moves between computers.
    static Base::Result<QByteArray> encodeXml(const SettingsValue::Dictionary& values);
    static Base::Result<void> canKeep(const QString& key, const SettingsValue& value);
    // Nothing when the bytes are not a property list with a dictionary on
    // top, or hold a kind the settings never use.
    static std::optional<SettingsValue::Dictionary> decode(QByteArray bytes);
};

} // namespace Platform::Linux
