#include "Base/Log/LogArgument.h"

namespace Base {

QString LogArgument::rendered() const
{
    switch (privacy) {
    case LogPrivacy::Public: return text;
    case LogPrivacy::Private: return QStringLiteral("<private>");
    case LogPrivacy::Unmarked: return isText ? QStringLiteral("<private>") : text;
    }
    return QStringLiteral("<private>");
}

} // namespace Base
