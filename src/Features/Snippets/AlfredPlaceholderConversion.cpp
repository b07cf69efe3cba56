#include "Features/Snippets/AlfredPlaceholderConversion.h"

#include <QSet>

namespace Features::Snippets {

namespace {

// Alfred and the templates here read these the same way.
const QSet<QString>& sharedPlaceholderNames()
{
    static const QSet<QString> names{QStringLiteral("clipboard"), QStringLiteral("date"),    QStringLiteral("time"),
                                     QStringLiteral("datetime"),  QStringLiteral("isodate"), QStringLiteral("cursor")};
    return names;
}

const QSet<QString>& alfredNamedStyles()
{
    static const QSet<QString> styles{QStringLiteral("short"), QStringLiteral("medium"), QStringLiteral("long"),
                                      QStringLiteral("full")};
    return styles;
}

bool isAlfredDateHead(QStringView head)
{
    return head == u"date" || head == u"time" || head == u"datetime";
}

// A letter first, then a name of letters, digits and "_", then nothing or
// one of ":", " ", "+", "-"; no line feed anywhere.
bool looksLikePlaceholder(QStringView inner)
{
    if (inner.isEmpty() || !inner.front().isLetter() || inner.contains(u'\n'))
        return false;
    qsizetype end = 0;
    while (end < inner.size() && (inner.at(end).isLetterOrNumber() || inner.at(end) == u'_'))
        ++end;
    if (end == inner.size())
        return true;
    const QChar after = inner.at(end);
    return after == u':' || after == u' ' || after == u'+' || after == u'-';
}

enum class PlaceholderFate { unchanged, kept, adjusted };

struct ConvertedToken {
    QString text;
    PlaceholderFate fate;
};

ConvertedToken convertToken(const QString& token, QStringView inner)
{
    if (!looksLikePlaceholder(inner) || sharedPlaceholderNames().contains(inner.toString()))
        return {token, PlaceholderFate::unchanged};
    const qsizetype colon = inner.indexOf(u':');
    if (colon > 0 && colon < inner.size() - 1) {
        const QStringView head = inner.first(colon);
        const QStringView tail = inner.sliced(colon + 1);
        if (isAlfredDateHead(head)) {
            if (alfredNamedStyles().contains(tail.toString()))
                return {u'{' + head.toString() + u'}', PlaceholderFate::adjusted};
            if (head == u"date")
                return {token, PlaceholderFate::unchanged};
            return {QStringLiteral("{date:") + tail.toString() + u'}', PlaceholderFate::adjusted};
        }
    }
    return {token, PlaceholderFate::kept};
}

} // namespace

AlfredPlaceholderConversion AlfredPlaceholderConversion::convert(const QString& alfredText)
{
    AlfredPlaceholderConversion result;
    if (!alfredText.contains(u'{')) {
        result.text = alfredText;
        return result;
    }
    qsizetype position = 0;
    while (position < alfredText.size()) {
        const qsizetype open = alfredText.indexOf(u'{', position);
        if (open < 0)
            break;
        result.text += QStringView(alfredText).sliced(position, open - position);
        const qsizetype close = alfredText.indexOf(u'}', open + 1);
        if (close < 0) {
            position = open;
            break;
        }
        const QString token = alfredText.sliced(open, close - open + 1);
        const ConvertedToken converted = convertToken(token, QStringView(token).sliced(1, token.size() - 2));
        result.text += converted.text;
        if (converted.fate == PlaceholderFate::kept)
            result.kept.append(token);
        else if (converted.fate == PlaceholderFate::adjusted)
            result.adjusted.append(token);
        position = close + 1;
    }
    result.text += QStringView(alfredText).sliced(position);
    return result;
}

} // namespace Features::Snippets
