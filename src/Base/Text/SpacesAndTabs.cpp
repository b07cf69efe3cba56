#include "Base/Text/SpacesAndTabs.h"

namespace Base {

QString trimmedOfSpacesAndTabs(const QString& text)
{
    const auto blank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace Base
