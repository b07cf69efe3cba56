#include "Features/NetworkInspector/Http/RequestTarget.h"

#include <QList>

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

// Past any 65535 there is; a longer run of digits reads as this.
constexpr qint64 farOutOfRange = 1000000;

// "http:" and the like: a letter, then letters, digits, "+", "-" or ".".
qsizetype schemeLength(const QString& target)
{
    const qsizetype separator = target.indexOf(QLatin1String("://"));
    if (separator <= 0 || !target.at(0).isLetter() || target.at(0).unicode() > 127)
        return -1;
    for (qsizetype at = 1; at < separator; ++at) {
        const QChar character = target.at(at);
        if (character.unicode() > 127
            || !(character.isLetterOrNumber() || character == u'+' || character == u'-' || character == u'.'))
            return -1;
    }
    return separator;
}

bool isHexadecimal(char32_t character)
{
    return character < 128 && QStringView(u"0123456789abcdefABCDEF").contains(QChar(character));
}

// Past ASCII, letters, digits and marks as an internationalised name holds them.
bool isNameCharacter(char32_t character)
{
    if (character > 127)
        return QChar::isLetterOrNumber(character) || QChar::isMark(character);
    return QChar::isLetterOrNumber(character) || QStringView(u"-._~!$&'()*+,;=").contains(QChar(character));
}

} // namespace

bool RequestTarget::isHost(QStringView host)
{
    if (host.isEmpty())
        return false;
    if (host.contains(u':'))
        return std::all_of(host.begin(), host.end(), [](QChar character) {
            return isHexadecimal(character.unicode()) || character == u':' || character == u'.';
        });
    const QList<uint> characters = host.toUcs4();
    for (qsizetype at = 0; at < characters.size(); ++at) {
        if (characters.at(at) == '%') {
            if (at + 2 >= characters.size() || !isHexadecimal(characters.at(at + 1))
                || !isHexadecimal(characters.at(at + 2)))
                return false;
            at += 2;
        } else if (!isNameCharacter(characters.at(at))) {
            return false;
        }
    }
    return true;
}

bool RequestTarget::isAbsolute(const QString& target)
{
    return schemeLength(target) > 0;
}

std::optional<RequestTarget> RequestTarget::parse(const QString& target)
{
    RequestTarget parts;
    QStringView rest = target;
    const qsizetype scheme = schemeLength(target);
    if (scheme > 0) {
        rest = rest.sliced(scheme + 3);
        qsizetype end = 0;
        while (end < rest.size() && rest.at(end) != u'/' && rest.at(end) != u'?' && rest.at(end) != u'#')
            ++end;
        QStringView authority = rest.first(end);
        rest = rest.sliced(end);
        const qsizetype userInfo = authority.lastIndexOf(u'@');
        if (userInfo >= 0)
            authority = authority.sliced(userInfo + 1);
        QStringView portText;
        if (authority.startsWith(u'[')) {
            const qsizetype close = authority.indexOf(u']');
            if (close < 0)
                return std::nullopt;
            parts.host = authority.sliced(1, close - 1).toString();
            const QStringView after = authority.sliced(close + 1);
            if (!after.isEmpty() && after.front() != u':')
                return std::nullopt;
            portText = after.isEmpty() ? after : after.sliced(1);
        } else {
            const qsizetype colon = authority.indexOf(u':');
            parts.host = authority.first(colon < 0 ? authority.size() : colon).toString();
            if (colon >= 0)
                portText = authority.sliced(colon + 1);
        }
        if (!portText.isEmpty()) {
            qint64 port = 0;
            for (QChar character : portText) {
                if (character < u'0' || character > u'9')
                    return std::nullopt;
                port = std::min(port * 10 + (character.unicode() - u'0'), farOutOfRange);
            }
            parts.port = port;
        }
    }
    const qsizetype fragment = rest.indexOf(u'#');
    if (fragment >= 0)
        rest = rest.first(fragment);
    const qsizetype query = rest.indexOf(u'?');
    parts.path = rest.first(query < 0 ? rest.size() : query).toString();
    if (query >= 0)
        parts.query = rest.sliced(query + 1).toString();
    return parts;
}

} // namespace Features::NetworkInspector
