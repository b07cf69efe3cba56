#include "Base/Log/LogArgument.h"

QString LogArgument::rendered() const
{
    switch (privacy) {
    case LogPrivacy::Public: return text;
    case LogPrivacy::Private: return QStringLiteral("<private>");
    case LogPrivacy::Unmarked: return isText ? QStringLiteral("<private>") : text;
    }
    return QStringLiteral("<private>");
}
