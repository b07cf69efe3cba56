#include "Base/Text/CappedText.h"

namespace Base {

QString cappedText(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    qsizetype keep = limit;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.first(keep).toString();
}

} // namespace Base
