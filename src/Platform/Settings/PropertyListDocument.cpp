#include "Platform/Settings/PropertyListDocument.h"

#include "Platform/Settings/PropertyListCodec.h"

namespace Platform {

Base::Result<QByteArray> PropertyListDocument::xml(const PropertyListValue::Dictionary& values)
{
    return Linux::PropertyListCodec::encodeXml(values);
}

std::optional<PropertyListValue::Dictionary> PropertyListDocument::read(const QByteArray& bytes)
{
    return Linux::PropertyListCodec::decode(bytes);
}

bool PropertyListDocument::canKeep(const QString& key, const PropertyListValue& value)
{
    return Linux::PropertyListCodec::canKeep(key, value).ok();
}

} // namespace Platform
