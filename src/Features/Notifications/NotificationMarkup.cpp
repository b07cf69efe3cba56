#include "Features/Notifications/NotificationMarkup.h"

#include "Base/Text/CappedText.h"

#include <optional>
#include <utility>

namespace Features::Notifications {

namespace {

// "&#1114111;" is the longest an entity we decode can be.
constexpr qsizetype longestEntity = 10;

bool isTagStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

std::optional<char32_t> numericEntity(QStringView digits)
{
    bool hex = false;
    if (!digits.isEmpty() && (digits.front() == QLatin1Char('x') || digits.front() == QLatin1Char('X'))) {
        hex = true;
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (!ok || value == 0 || value > 0x10FFFF || surrogate)
        return std::nullopt;
    return char32_t(value);
}

} // namespace

std::optional<std::pair<char32_t, qsizetype>> NotificationMarkup::entity(QStringView markup, qsizetype at)
{
    const QStringView rest = markup.sliced(at, std::min(markup.size() - at, longestEntity + 1));
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    if (end < 2)
        return std::nullopt;
    const QStringView name = rest.sliced(1, end - 1);
    static const std::pair<QLatin1StringView, char32_t> named[] = {
        {QLatin1StringView("amp"), U'&'}, {QLatin1StringView("lt"), U'<'}, {QLatin1StringView("gt"), U'>'},
        {QLatin1StringView("quot"), U'"'}, {QLatin1StringView("apos"), U'\''},
    };
    for (const auto& [word, character] : named) {
        if (name == word)
            return std::pair(character, end + 1);
    }
    if (name.front() != QLatin1Char('#'))
        return std::nullopt;
    if (const std::optional<char32_t> character = numericEntity(name.sliced(1)))
        return std::pair(*character, end + 1);
    return std::nullopt;
}

QString NotificationMarkup::plainText(QStringView markup, qsizetype limit)
{
    QString text;
    text.reserve(std::min(markup.size(), limit + 1));
    // Where the next ">" is; -1 once none is left, so a run of "<" without
    // one costs one search, not one each.
    qsizetype nextClose = markup.indexOf(QLatin1Char('>'));
    qsizetype at = 0;
    while (at < markup.size() && text.size() < limit) {
        const QChar c = markup[at];
        if (c == QLatin1Char('<')) {
            qsizetype name = at + 1;
            if (name < markup.size() && markup[name] == QLatin1Char('/'))
                ++name;
            if (nextClose >= 0 && nextClose < name)
                nextClose = markup.indexOf(QLatin1Char('>'), name);
            if (name < markup.size() && isTagStart(markup[name]) && nextClose >= 0) {
                at = nextClose + 1;
                continue;
            }
        } else if (c == QLatin1Char('&')) {
            if (const auto decoded = entity(markup, at)) {
                const char32_t character[] = {decoded->first};
                text += QString::fromUcs4(character, 1);
                at += decoded->second;
                continue;
            }
        }
        text += c;
        ++at;
    }
    // The limit may have fallen between the halves of a pair.
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return Base::cappedText(text, limit);
}

} // namespace Features::Notifications
