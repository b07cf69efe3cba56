#include "Features/Clipboard/StrictUtf8.h"

#include <QStringDecoder>

namespace Features::Clipboard {

std::optional<QString> StrictUtf8::text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace Features::Clipboard
