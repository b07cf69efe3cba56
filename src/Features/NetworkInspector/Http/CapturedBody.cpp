#include "Features/NetworkInspector/Http/CapturedBody.h"

#include "Base/Text/JsonFormatter.h"

#include <QStringDecoder>

#include <algorithm>

namespace Features::NetworkInspector {

qint64 CapturedBody::keptLimit(qint64 maximumBodyBytes)
{
    return std::clamp<qint64>(maximumBodyBytes, 0, largestKept);
}

CapturedBody CapturedBody::make(QByteArrayView bytes, const std::optional<QString>& contentType,
                                std::optional<qint64> total, qint64 limit)
{
    CapturedBody body;
    body.data = bytes.first(std::min<qint64>(bytes.size(), keptLimit(limit))).toByteArray();
    body.totalBytes = std::max<qint64>(total.value_or(bytes.size()), body.data.size());
    body.kind = detectBodyKind(contentType, body.data);
    return body;
}

std::optional<QString> CapturedBody::prettyJson() const
{
    if (kind != BodyKind::json)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(data);
    if (utf8.hasError())
        return std::nullopt;
    const Base::JsonFormatter::Printed printed = Base::JsonFormatter::reformatUtf8(data, true);
    if (const QByteArray* pretty = std::get_if<QByteArray>(&printed))
        return QString::fromUtf8(*pretty);
    return std::nullopt;
}

} // namespace Features::NetworkInspector
