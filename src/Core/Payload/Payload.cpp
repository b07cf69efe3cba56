#include "Core/Payload/Payload.h"

#include "Base/Text/WebLink.h"

#include <QJsonArray>

#include <algorithm>

namespace Core {

namespace {

const QString kindKey = QStringLiteral("kind");

std::optional<QList<PayloadFile>> filesFromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<PayloadFile> files;
    for (const QJsonValue& element : value.toArray()) {
        const auto file = PayloadFile::fromJson(element);
        if (!file)
            return std::nullopt;
        files.append(*file);
    }
    return files;
}

} // namespace

QString Payload::kindName(Kind kind)
{
    switch (kind) {
    case Kind::text: return QStringLiteral("text");
    case Kind::image: return QStringLiteral("image");
    case Kind::files: return QStringLiteral("files");
    }
    return {};
}

QString Payload::dedupeKey() const
{
    if (const QString* text = textValue())
        return QStringLiteral("text:") + *text;
    if (const StoredImage* image = imageValue())
        return QStringLiteral("image:") + image->digest;
    QStringList paths;
    for (const PayloadFile& file : *filesValue())
        paths.append(file.path);
    return QStringLiteral("files:") + paths.join(QChar(u'\0'));
}

std::optional<QUrl> Payload::link() const
{
    const QString* text = textValue();
    if (!text)
        return std::nullopt;
    return Base::WebLink::parse(*text);
}

QJsonObject Payload::toJson() const
{
    const QString kind = kindName(this->kind());
    QJsonValue value;
    if (const QString* text = textValue()) {
        value = *text;
    } else if (const StoredImage* image = imageValue()) {
        value = image->toJson();
    } else {
        QJsonArray files;
        for (const PayloadFile& file : *filesValue())
            files.append(file.toJson());
        value = files;
    }
    return QJsonObject{{kindKey, kind}, {kind, value}};
}

std::optional<Payload> Payload::fromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    const QString kind = object.value(kindKey).toString();
    const QJsonValue value = object.value(kind);
    if (kind == kindName(Kind::text) && value.isString())
        return Payload::text(value.toString());
    if (kind == kindName(Kind::image)) {
        if (auto image = StoredImage::fromJson(value))
            return Payload::image(*image);
    }
    if (kind == kindName(Kind::files)) {
        if (auto files = filesFromJson(value))
            return Payload::files(*files);
    }
    return std::nullopt;
}

} // namespace Core
