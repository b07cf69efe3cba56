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

std::optional<quint64> TextScan::hexNumber(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 16)
        return std::nullopt;
    quint64 value = 0;
    for (char character : text) {
        int digit = -1;
        if (character >= '0' && character <= '9')
            digit = character - '0';
        else if (character >= 'A' && character <= 'F')
            digit = character - 'A' + 10;
        else if (character >= 'a' && character <= 'f')
            digit = character - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint64(digit);
    }
    return value;
}

} // namespace Base
