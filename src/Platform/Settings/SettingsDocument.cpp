#include "Platform/Settings/SettingsDocument.h"

#include "Platform/Settings/SettingsFileCodec.h"

namespace Platform {

Base::Result<QByteArray> SettingsDocument::xml(const SettingsValue::Dictionary& values)
{
    return Linux::SettingsFileCodec::encodeXml(values);
}

std::optional<SettingsValue::Dictionary> SettingsDocument::read(const QByteArray& bytes)
{
    return Linux::SettingsFileCodec::decode(bytes);
}

bool SettingsDocument::canKeep(const QString& key, const SettingsValue& value)
{
    return Linux::SettingsFileCodec::canKeep(key, value).ok();
}

} // namespace Platform
