#include "Base/Text/TextScan.h"

namespace Base {

namespace {

bool isAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

TextScan::Words TextScan::words(QByteArrayView line)
{
    Words found;
    qsizetype at = 0;
    while (at < line.size()) {
        while (at < line.size() && isAsciiBlank(line[at]))
            ++at;
        const qsizetype start = at;
        while (at < line.size() && !isAsciiBlank(line[at]))
            ++at;
        if (at > start)
            found.append(line.sliced(start, at - start));
    }
    return found;
}

} // namespace Base
