#include "Base/Log/LogArgument.h"

namespace Base {

QString LogArgument::rendered() const
{
    switch (privacy) {
    case LogPrivacy::pub: return text;
    case LogPrivacy::priv: return QStringLiteral("<private>");
    case LogPrivacy::unmarked: return isText ? QStringLiteral("<private>") : text;
    }
    return QStringLiteral("<private>");
}

} // namespace Base
