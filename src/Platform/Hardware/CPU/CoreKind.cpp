#include "Platform/Hardware/CPU/CoreKind.h"

namespace Platform {

QString CoreKinds::rawValue(CoreKind kind)
{
    switch (kind) {
    case CoreKind::performance: return QStringLiteral("performance");
    case CoreKind::efficiency: return QStringLiteral("efficiency");
    case CoreKind::unspecified: break;
    }
    return QStringLiteral("unspecified");
}

std::optional<CoreKind> CoreKinds::fromRawValue(const QString& raw)
{
    for (CoreKind kind : {CoreKind::performance, CoreKind::efficiency, CoreKind::unspecified}) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QString CoreKinds::label(CoreKind kind, int index)
{
    const QString number = QString::number(index + 1);
    switch (kind) {
    case CoreKind::performance: return u'P' + number;
    case CoreKind::efficiency: return u'E' + number;
    case CoreKind::unspecified: break;
    }
    return number;
}

} // namespace Platform
