#include "Features/Palette/Answers/WordLookup.h"

#include "Features/Palette/Answers/AnswerText.h"

namespace Features::Palette {

namespace {

struct WordLookupPrefix {
    QLatin1StringView prefix;
    WordLookup::Request::Kind kind;
};

constexpr WordLookupPrefix wordLookupPrefixes[] = {
    {QLatin1StringView("define "), WordLookup::Request::Kind::define},
    {QLatin1StringView("spell "), WordLookup::Request::Kind::spell},
};

} // namespace

std::optional<WordLookup::Request> WordLookup::parse(const QString& text)
{
    const QStringView trimmed = AnswerText::trimmedSpacesAndTabs(text);
    for (const WordLookupPrefix& entry : wordLookupPrefixes) {
        if (!trimmed.startsWith(entry.prefix, Qt::CaseInsensitive))
            continue;
        const QStringView rest = AnswerText::trimmedSpacesAndTabs(trimmed.mid(entry.prefix.size()));
        if (rest.isEmpty())
            return std::nullopt;
        return Request{entry.kind, rest.toString()};
    }
    return std::nullopt;
}

} // namespace Features::Palette
