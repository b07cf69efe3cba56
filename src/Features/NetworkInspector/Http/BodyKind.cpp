#include "Features/NetworkInspector/Http/BodyKind.h"

#include <QJsonDocument>
#include <QStringDecoder>

#include <array>

namespace Features::NetworkInspector {

namespace {

struct BodyKindNames {
    BodyKind kind;
    const char* name;
    const char* title;
};

constexpr std::array<BodyKindNames, 8> bodyKinds{{
    {BodyKind::json, "json", "JSON"},
    {BodyKind::text, "text", "Text"},
    {BodyKind::html, "html", "HTML"},
    {BodyKind::xml, "xml", "XML"},
    {BodyKind::form, "form", "Form"},
    {BodyKind::image, "image", "Image"},
    {BodyKind::binary, "binary", "Binary"},
    {BodyKind::empty, "empty", "Empty"},
}};

// The Content-Type's word, tested in this order, and the kind it gives.
struct DeclaredKind {
    const char* contains;
    BodyKind kind;
};

constexpr std::array<DeclaredKind, 11> declaredKinds{{
    {"image/", BodyKind::image},
    {"json", BodyKind::json},
    {"html", BodyKind::html},
    {"xml", BodyKind::xml},
    {"x-www-form-urlencoded", BodyKind::form},
    {"octet-stream", BodyKind::binary},
    {"protobuf", BodyKind::binary},
    {"zip", BodyKind::binary},
    {"font", BodyKind::binary},
    {"audio/", BodyKind::binary},
    {"video/", BodyKind::binary},
}};

} // namespace

QString bodyKindName(BodyKind kind)
{
    return QString::fromLatin1(bodyKinds.at(std::size_t(kind)).name);
}

std::optional<BodyKind> bodyKindNamed(QStringView name)
{
    for (const BodyKindNames& known : bodyKinds) {
        if (name == QLatin1String(known.name))
            return known.kind;
    }
    return std::nullopt;
}

QString bodyKindTitle(BodyKind kind)
{
    return QString::fromLatin1(bodyKinds.at(std::size_t(kind)).title);
}

bool isTextKind(BodyKind kind)
{
    return kind != BodyKind::image && kind != BodyKind::binary && kind != BodyKind::empty;
}

BodyKind detectBodyKind(const std::optional<QString>& contentType, QByteArrayView body)
{
    if (body.isEmpty())
        return BodyKind::empty;
    const QString declared = contentType.value_or(QString()).toLower();
    for (const DeclaredKind& rule : declaredKinds) {
        if (declared.contains(QLatin1String(rule.contains)))
            return rule.kind;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(body);
    if (utf8.hasError())
        return BodyKind::binary;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'{') || trimmed.startsWith(u'[')) {
        QJsonParseError error{};
        QJsonDocument::fromJson(trimmed.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError)
            return BodyKind::json;
    }
    if (trimmed.startsWith(QLatin1String("<?xml")))
        return BodyKind::xml;
    if (trimmed.startsWith(QLatin1String("<!doctype html"), Qt::CaseInsensitive) || trimmed.startsWith(QLatin1String("<html")))
        return BodyKind::html;
    if (declared.contains(QLatin1String("text/")))
        return BodyKind::text;
    return text.isEmpty() ? BodyKind::empty : BodyKind::text;
}

} // namespace Features::NetworkInspector
